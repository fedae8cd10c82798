#pragma once
// The drawing back end: textured triangles with per-vertex colour, clip rectangles and render
// targets. Positions are in pixels of the current target, y pointing down.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/render/Vertex.h"

namespace engine {

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Pixel size of the current target (the screen when no target is set).
  virtual IntVec2 outputSize() const = 0;
  // Draws into a render target texture from now on; null draws to the screen again.
  virtual void SetTarget(Texture* target) = 0;
  // The render target drawn into now; null for the screen.
  virtual Texture* target() const = 0;
  // Limits drawing to a rectangle of the current target; null lifts the limit.
  virtual void SetClip(const IntRect* clip) = 0;
  virtual void Clear(Color colour) = 0;
  // Draws indexed triangles; a null texture draws vertex colours only.
  virtual void DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) = 0;
  // Paints a rectangle of the current target with an opaque colour, replacing what was there.
  virtual void FillRect(const IntRect& rect, Color colour);
  // Copies a texture pixel for pixel onto a rectangle of the current target.
  virtual void CopyTexture(Texture* texture, const IntRect& rect);
  // Copies the pixels of a rectangle of a texture of the target's size onto the same rectangle.
  virtual void CopyTextureRegion(Texture* texture, const IntRect& rect);
  virtual void Present() = 0;
  // How the following DrawGeometry calls blend; normal transparency until changed.
  void SetBlendMode(BlendMode mode) { m_blend = mode; }
  BlendMode blendMode() const { return m_blend; }
  // Reads the current target back as RGBA rows; false when the back end cannot.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

  // Every live renderer drops its copy of a texture that is being destroyed.
  static void ForgetTexture(uint64_t textureId);

  // Unique to this renderer for the life of the process (an address may be reused).
  uint64_t serial() const { return m_serial; }
  // Changes whenever render targets' pixels were lost, so a pass that keeps one redraws it.
  uint64_t targetEpoch() const { return m_targetEpoch; }

 protected:
  virtual void ReleaseTexture(uint64_t textureId) = 0;
  void TargetsLost() { ++m_targetEpoch; }

 private:
  BlendMode m_blend = BlendMode::Alpha;
  uint64_t m_serial;
  uint64_t m_targetEpoch = 0;
};

}  // namespace engine
