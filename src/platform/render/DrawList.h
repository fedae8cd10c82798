#pragma once
// A frame's geometry in painter's order: triangles grouped into batches that share a
// texture, so consecutive widgets of one atlas become one draw call.
#include <functional>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/Vertex.h"

namespace engine {

class Renderer;

// Takes over what a frame drew before a mark: Begin runs before the first batch (typically
// switching to a render target), End after the last batch before the mark (typically drawing
// a processed copy back on the frame's own target). `content` identifies what lies before the
// mark; a pass that still holds its processed copy of that content returns false from Begin,
// and the batches before the mark are not drawn at all.
class BackdropPass {
 public:
  virtual ~BackdropPass() = default;
  virtual bool BeginBackdrop(Renderer& renderer, uint64_t content) = 0;
  virtual void EndBackdrop(Renderer& renderer) = 0;
  // Draws the processed copy again, under another clip of the same frame.
  virtual void RedrawBackdrop(Renderer& renderer) { (void)renderer; }
  // Changes whenever the pass would turn the same geometry into a different picture.
  virtual uint64_t Fingerprint() const { return 0; }
  // The content whose processed copy the pass will show for `content`: itself, or the content
  // it holds a copy of when it chooses to show that a little longer.
  virtual uint64_t ContentShown(uint64_t content) { return content; }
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
  // A digest of everything drawn before the mark (geometry, textures, pixel versions, blending),
  // or of the content the pass shows instead.
  uint64_t backdropContent() const { return m_backdropContent; }
  // True when both lists have the same pass over the same content with the same settings, so
  // the processed backdrop of one is the other's.
  bool SameBackdropAs(const DrawList& other) const;

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  const std::vector<int>& indices() const { return m_indices; }
  const std::vector<DrawBatch>& batches() const { return m_batches; }
  bool empty() const { return m_batches.empty(); }

  // True when submitting this list would paint the same picture as `other` (same geometry,
  // textures and pixel versions, same backdrop); never reads `other`'s textures.
  bool SamePictureAs(const DrawList& other) const;

  // Draws every batch in order on the renderer's current target.
  void Submit(Renderer& renderer) const;
  // Draws only what falls in the given rectangles (which must not overlap), each batch once per
  // rectangle it reaches and only its triangles there; the same pixels as Submit inside them.
  // Should the backdrop pass have to process its content again, it and everything after it is
  // drawn whole, as its copy covers the whole target: false then, true when nothing was drawn
  // outside the rectangles.
  // `drawSource`, when given, draws what lies before the mark into the pass's capture in place
  // of its batches (the same pixels, from a picture kept of them).
  bool Submit(Renderer& renderer, const std::vector<IntRect>& clips,
              const std::function<void(Renderer&)>& drawSource = {}) const;
  // Draws batches [first, end) inside the rectangles as that Submit does, backdrop aside.
  void SubmitBatches(Renderer& renderer, const std::vector<IntRect>& clips, size_t first, size_t end) const;
  // Makes `out` the batches before the mark alone, with no mark: what the pass takes in.
  void CopyBackdropSource(DrawList& out) const;
  // Where batch `batch` starts in the index list (the index count for one past the last).
  int IndexAt(size_t batch) const {
    return batch < m_batches.size() ? m_batches[batch].firstIndex : static_cast<int>(m_indices.size());
  }

 private:
  DrawBatch& BatchFor(Texture* texture);
  void DrawClipped(Renderer& renderer, const DrawBatch& batch, const std::vector<IntRect>& clips) const;
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<DrawBatch> m_batches;
  BackdropPass* m_backdrop = nullptr;
  int m_backdropAt = 0;
  uint64_t m_backdropFingerprint = 0;
  uint64_t m_backdropContent = 0;
  bool m_breakBatch = false;
  BlendMode m_blend = BlendMode::Alpha;
  mutable std::vector<int> m_clippedIndices;  // kept: refilled for every clipped draw
};

}  // namespace engine
