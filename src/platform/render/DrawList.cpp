/*
 * Collects a frame's triangles in shared vertex and index arrays, with batches marking ranges of
 * the indices. The Add methods get their batch from BatchFor, append to the arrays and then raise
 * the batch's count. Submit replays the batches in order, sending those before the mark through
 * the backdrop pass, and SamePictureAs compares two recorded lists without drawing.
 */
#include "platform/render/DrawList.h"

#include <cstring>

#include "platform/render/Renderer.h"

namespace engine {

void DrawList::Clear() {
  m_vertices.clear();
  m_indices.clear();
  m_batches.clear();
  m_backdrop = nullptr;
  m_backdropAt = 0;
  m_backdropFingerprint = 0;
  m_breakBatch = false;
  m_blend = BlendMode::Alpha;
}

void DrawList::MarkBackdrop(BackdropPass* pass) {
  if (m_backdrop || !pass) return;
  m_backdrop = pass;
  m_backdropAt = static_cast<int>(m_indices.size());
  m_backdropFingerprint = pass->Fingerprint();
  // Without a forced break, later geometry with the same texture could join the batch before the
  // mark and be drawn inside the pass.
  m_breakBatch = true;
}

DrawBatch& DrawList::BatchFor(Texture* texture) {
  // The new batch starts at the current end of the indices, so callers must ask for it before
  // appending theirs.
  if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().blend != m_blend || m_breakBatch)
    m_batches.push_back({texture, m_blend, static_cast<int>(m_indices.size()), 0, texture ? texture->id() : 0,
                         texture ? texture->version() : 0});
  m_breakBatch = false;
  return m_batches.back();
}

void DrawList::AddTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  DrawBatch& b = BatchFor(texture);
  const int base = static_cast<int>(m_vertices.size());
  m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
  // Indices become absolute: with 4 vertices already stored, a given 2 is stored as 6.
  for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
  b.indexCount += indexCount;
}

void DrawList::AddPolygon(Texture* texture, const Vertex* vertices, int vertexCount) {
  if (vertexCount < 3) return;
  DrawBatch& b = BatchFor(texture);
  const int base = static_cast<int>(m_vertices.size());
  m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
  // Five vertices give the triangles 0 1 2, 0 2 3 and 0 3 4, hence (5 - 2) * 3 = 9 indices.
  for (int i = 1; i + 1 < vertexCount; ++i) {
    m_indices.push_back(base);
    m_indices.push_back(base + i);
    m_indices.push_back(base + i + 1);
  }
  b.indexCount += (vertexCount - 2) * 3;
}

bool DrawList::SamePictureAs(const DrawList& o) const {
  if (m_backdrop != o.m_backdrop || m_backdropAt != o.m_backdropAt || m_backdropFingerprint != o.m_backdropFingerprint)
    return false;
  if (m_vertices.size() != o.m_vertices.size() || m_indices != o.m_indices || m_batches.size() != o.m_batches.size())
    return false;
  for (size_t i = 0; i < m_batches.size(); ++i) {
    const DrawBatch &a = m_batches[i], &b = o.m_batches[i];
    // Ids and versions are compared rather than pointers, since a new texture may reuse a freed
    // one's address.
    if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.blend != b.blend ||
        a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
      return false;
  }
  // The sizes were found equal above, so one length serves both arrays.
  return m_vertices.empty() || std::memcmp(m_vertices.data(), o.m_vertices.data(), m_vertices.size() * sizeof(Vertex)) == 0;
}

void DrawList::Submit(Renderer& renderer) const {
  auto draw = [&](const DrawBatch& b) {
    renderer.SetBlendMode(b.blend);
    renderer.DrawGeometry(b.texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                          m_indices.data() + b.firstIndex, b.indexCount);
  };
  size_t i = 0;
  if (m_backdrop) {
    m_backdrop->BeginBackdrop(renderer);
    for (; i < m_batches.size() && m_batches[i].firstIndex < m_backdropAt; ++i) draw(m_batches[i]);
    // The last batch may have left another blend mode set, which would change how the pass draws
    // its result.
    renderer.SetBlendMode(BlendMode::Alpha);
    m_backdrop->EndBackdrop(renderer);
  }
  for (; i < m_batches.size(); ++i) draw(m_batches[i]);
  // Whatever draws next on this renderer expects normal blending.
  renderer.SetBlendMode(BlendMode::Alpha);
}

}  // namespace engine
