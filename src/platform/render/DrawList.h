#pragma once
// A frame's geometry in painter's order: triangles grouped into batches that share a
// texture, so consecutive widgets of one atlas become one draw call.
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/Vertex.h"

namespace engine {

class Renderer;

// Takes over what a frame drew before a mark: Begin runs before the first batch (typically
// switching to a render target), End after the last batch before the mark (typically drawing
// a processed copy back on the frame's own target).
class BackdropPass {
 public:
  virtual ~BackdropPass() = default;
  virtual void BeginBackdrop(Renderer& renderer) = 0;
  virtual void EndBackdrop(Renderer& renderer) = 0;
  // Changes whenever the pass would turn the same geometry into a different picture.
  virtual uint64_t Fingerprint() const { return 0; }
};

struct DrawBatch {
  Texture* texture = nullptr;  // null: untextured (vertex colours only)
  BlendMode blend = BlendMode::Alpha;
  int firstIndex = 0;
  int indexCount = 0;
  // The texture's id and pixel version when the batch was made, to compare frames without
  // touching a texture that may be gone since.
  uint64_t textureId = 0;
  uint64_t textureVersion = 0;
};

class DrawList {
 public:
  void Clear();
  // Appends triangles; indices are relative to the given vertices.
  void AddTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  // Appends a convex polygon as a fan.
  void AddPolygon(Texture* texture, const Vertex* vertices, int vertexCount);
  void AddQuad(Texture* texture, const Vertex (&corners)[4]) { AddPolygon(texture, corners, 4); }
  // The blending of what is added from now on (until Clear); a change starts a new batch.
  void SetBlendMode(BlendMode mode) { m_blend = mode; }
  BlendMode blendMode() const { return m_blend; }

  // Everything added so far goes through the pass when submitted; only the first mark counts.
  void MarkBackdrop(BackdropPass* pass);
  BackdropPass* backdrop() const { return m_backdrop; }
  int backdropIndex() const { return m_backdropAt; }

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  const std::vector<int>& indices() const { return m_indices; }
  const std::vector<DrawBatch>& batches() const { return m_batches; }
  bool empty() const { return m_batches.empty(); }

  // True when submitting this list would paint the same picture as `other` (same geometry,
  // textures and pixel versions, same backdrop); never reads `other`'s textures.
  bool SamePictureAs(const DrawList& other) const;

  // Draws every batch in order on the renderer's current target.
  void Submit(Renderer& renderer) const;

 private:
  DrawBatch& BatchFor(Texture* texture);
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<DrawBatch> m_batches;
  BackdropPass* m_backdrop = nullptr;
  int m_backdropAt = 0;
  uint64_t m_backdropFingerprint = 0;
  bool m_breakBatch = false;
  BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace engine
