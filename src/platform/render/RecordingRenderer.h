#pragma once
// A renderer for tests: keeps every call instead of drawing, so a test can read back what
// was drawn, in which order, with which texture, colour and clip.
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

struct RecordedDraw {
  const Texture* texture = nullptr;
  std::string textureName;
  const Texture* target = nullptr;
  bool clipped = false;
  IntRect clip;
  std::vector<Vertex> vertices;  // the triangles' corners, three per triangle, in order
  BlendMode blend = BlendMode::Alpha;
};

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(int width = 1080, int height = 1920) : m_width(width), m_height(height) {}

  IntVec2 outputSize() const override;
  void SetTarget(Texture* target) override { m_target = target; }
  Texture* target() const override { return m_target; }
  void SetClip(const IntRect* clip) override;
  void Clear(Color colour) override;
  void DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void Present() override { ++m_presents; }
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  void Resize(int width, int height) { m_width = width; m_height = height; }
  const std::vector<RecordedDraw>& draws() const { return m_draws; }
  int presentCount() const { return m_presents; }
  int clearCount() const { return m_clears; }
  void Reset() { m_draws.clear(); m_presents = m_clears = 0; }

 protected:
  void ReleaseTexture(uint64_t) override {}

 private:
  int m_width, m_height;
  Texture* m_target = nullptr;
  bool m_clipped = false;
  IntRect m_clip;
  std::vector<RecordedDraw> m_draws;
  int m_presents = 0, m_clears = 0;
};

}  // namespace engine
