/*
 * Turns each draw call into a self-contained record of texture, target, clip, blend and resolved
 * corners, and merely counts clears and presents.
 */
#include "platform/render/RecordingRenderer.h"

namespace engine {

IntVec2 RecordingRenderer::outputSize() const {
  if (m_target) return {m_target->width(), m_target->height()};
  return {m_width, m_height};
}

void RecordingRenderer::SetClip(const IntRect* clip) {
  m_clipped = clip != nullptr;
  // The last rectangle stays after a null clip, so m_clip means something only while m_clipped is
  // true.
  if (clip) m_clip = *clip;
}

void RecordingRenderer::Clear(Color) { ++m_clears; }

void RecordingRenderer::DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                     int indexCount) {
  RecordedDraw d;
  d.texture = texture;
  if (texture) d.textureName = texture->name();
  d.target = m_target;
  d.clipped = m_clipped;
  d.clip = m_clip;
  d.blend = blendMode();
  d.vertices.reserve(static_cast<size_t>(indexCount));
  // Resolving the indices frees the record from the caller's buffers: a quad's 4 vertices and 6
  // indices become 6 corners.
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] >= 0 && indices[i] < vertexCount) d.vertices.push_back(vertices[indices[i]]);
  m_draws.push_back(std::move(d));
}

bool RecordingRenderer::ReadPixels(std::vector<uint8_t>&, int&, int&) { return false; }

}  // namespace engine
