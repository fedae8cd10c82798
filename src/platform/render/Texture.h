#pragma once
// An image the renderers can draw: RGBA pixels (straight alpha) on the CPU side, which any back
// end (the window's, the screenshot's, the recorder) uploads when it first draws it. An image
// loaded from a file is decoded only when a back end first asks for its pixels, and may drop
// them once uploaded: a later upload decodes the file again. A render target has no pixels;
// the renderer that draws into it owns its contents.
#include <cstdint>
#include <functional>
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
  // A PNG or WebP file, read only as far as its size; logs and returns null when it is
  // neither or cannot be read.
  static std::shared_ptr<Texture> LoadFile(const std::string& path);
  static std::shared_ptr<Texture> LoadPng(const std::string& path) { return LoadFile(path); }
  // The image file extensions the game ships, in the order a resource is looked for.
  static const std::vector<std::string>& fileExtensions();
  static std::shared_ptr<Texture> CreateTarget(int width, int height, std::string name = {});
  // Starts decoding an image file on a worker thread (while the caller makes its window, say):
  // the first texture of that file to want its pixels takes them from there, waiting if it must.
  // A decode that fails there is done again, and reported, by the taker.
  static void DecodeAhead(const std::string& path);
  // Frees the decodes nobody took, waiting for any still running.
  static void DropDecodedAhead();
  // How many decodes ahead are waiting to be taken.
  static size_t decodesAheadWaiting();

  uint64_t id() const { return m_id; }
  // Bumped whenever the pixels change, so back ends know to upload again.
  uint64_t version() const { return m_version; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::string& name() const { return m_name; }
  bool isTarget() const { return m_target; }
  // Decodes the file first when the pixels were not decoded yet or were dropped; empty (with a
  // logged error) when the file no longer decodes.
  const std::vector<uint8_t>& pixels() const;
  // The pixels can be made again from the file they came from.
  bool reloadable() const { return !m_source.empty(); }
  // Hands the RGBA rows (and their pitch in bytes) to `use` without keeping a copy: the held
  // pixels, or a file decoded just for the call. False (logged) when there are none.
  bool UsePixels(const std::function<void(const uint8_t* rgba, int pitch)>& use) const;
  // Frees the decoded pixels of a reloadable texture (once a back end holds its own copy).
  void ReleasePixels();
  // Whether decoded pixels are held in memory now.
  bool holdsPixels() const { return !m_pixels.empty(); }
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
  std::string m_source;  // the file the pixels decode from; empty when they were given
  mutable std::vector<uint8_t> m_pixels;
};

}  // namespace engine
