#pragma once
// An image the renderers can draw: RGBA pixels (straight alpha) kept on the CPU side, so any
// back end (the window's, the screenshot's, the recorder) uploads it when it first draws it.
// A render target has no pixels; the renderer that draws into it owns its contents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Pixels are width*height*4 bytes, R, G, B, A in memory order.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  // Loads a PNG file; logs and returns null when it cannot.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  static std::shared_ptr<Texture> CreateTarget(int width, int height, std::string name = {});

  uint64_t id() const { return m_id; }
  // Bumped whenever the pixels change, so back ends know to upload again.
  uint64_t version() const { return m_version; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::string& name() const { return m_name; }
  bool isTarget() const { return m_target; }
  const std::vector<uint8_t>& pixels() const { return m_pixels; }
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Decodes an encoded image (PNG, JPEG...) into this texture, taking the image's size;
  // false (and a logged error) when the bytes are not an image.
  bool LoadImage(const std::vector<uint8_t>& bytes);
  // Bilinear filtering (default) or nearest.
  bool linear = true;

 private:
  Texture() = default;
  uint64_t m_id = 0;
  uint64_t m_version = 1;
  int m_width = 0, m_height = 0;
  bool m_target = false;
  std::string m_name;
  std::vector<uint8_t> m_pixels;
};

}  // namespace engine
