/*
 * Gathers geometry into one vertex and one index array, cut into batches where texture or blending
 * changes, then compares such lists or plays them back to a renderer, whole or clipped.
 * MarkBackdrop splits the index array at its current end: batches before that point feed the pass,
 * later ones are drawn over its output. It digests the list at that moment, so it has to come
 * after the geometry meant for the pass and before the rest. Both Submit overloads walk the
 * batches with one counter that runs on past the mark.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Renderer.h"

namespace engine {
namespace {

// A 64-bit digest, eight bytes a step; collisions only matter between two consecutive frames.
struct Digest {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  // The state so far enters every step, so the order of the words counts as well as their values.
  void Word(uint64_t w) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
  }
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      Word(w);
    }
    // The last 0 to 7 bytes are padded with zeros; mixing in the size keeps a short input apart
    // from the same input with zero bytes added.
    uint64_t rest = 0;
    std::memcpy(&rest, p + i, size - i);
    Word(rest ^ size);
  }
};

}  // namespace

void DrawList::Clear() {
  // Clearing the vectors keeps their capacity, so refilling the list each frame seldom allocates.
  m_vertices.clear();
  m_indices.clear();
  m_batches.clear();
  m_backdrop = nullptr;
  m_backdropAt = 0;
  m_backdropFingerprint = 0;
  m_backdropContent = 0;
  m_breakBatch = false;
  m_blend = BlendMode::Alpha;
}

void DrawList::MarkBackdrop(BackdropPass* pass) {
  if (m_backdrop || !pass) return;
  m_backdrop = pass;
  m_backdropAt = static_cast<int>(m_indices.size());
  m_backdropFingerprint = pass->Fingerprint();
  // Forces the next addition into a new batch even with the same texture. No batch then straddles
  // the mark, which lets the other methods sort batches by firstIndex alone.
  m_breakBatch = true;
  Digest d;
  d.Bytes(m_vertices.data(), m_vertices.size() * sizeof(Vertex));
  d.Bytes(m_indices.data(), m_indices.size() * sizeof(int));
  for (const DrawBatch& b : m_batches) {
    d.Word(b.textureId);
    d.Word(b.textureVersion);
    d.Word(static_cast<uint64_t>(b.blend) << 32 | static_cast<uint32_t>(b.indexCount));
  }
  // The pass may answer with the content of an older copy it still wants to show; that value is
  // then what SameBackdropAs compares and what BeginBackdrop receives.
  m_backdropContent = pass->ContentShown(d.h);
}

// Two lists without a mark give false here, so callers test for a mark first.
bool DrawList::SameBackdropAs(const DrawList& o) const {
  return m_backdrop && m_backdrop == o.m_backdrop && m_backdropFingerprint == o.m_backdropFingerprint &&
         m_backdropContent == o.m_backdropContent;
}

// Call this before appending indices, as a new batch starts at the current index count. The caller
// adds its own count to the returned batch, and the reference lasts only until the next batch is
// pushed.
DrawBatch& DrawList::BatchFor(Texture* texture) {
  if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().blend != m_blend || m_breakBatch)
    m_batches.push_back({texture, m_blend, static_cast<int>(m_indices.size()), 0, texture ? texture->id() : 0,
                         texture ? texture->version() : 0});
  m_breakBatch = false;
  return m_batches.back();
}

void DrawList::AddTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
  // Returning before BatchFor leaves no empty batch behind and keeps a pending break for the next
  // real addition.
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
  // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4, nine indices in all.
  for (int i = 1; i + 1 < vertexCount; ++i) {
    m_indices.push_back(base);
    m_indices.push_back(base + i);
    m_indices.push_back(base + i + 1);
  }
  b.indexCount += (vertexCount - 2) * 3;
}

bool DrawList::SamePictureAs(const DrawList& o) const {
  if (m_backdrop || o.m_backdrop) {
    // The pass shows the same image below the mark (whatever lies there now): compare above it.
    if (!SameBackdropAs(o)) return false;
    // The lists may hold different amounts below the mark, so each gets its own start, and
    // vertices are compared through the indices rather than by array position.
    size_t i = 0, j = 0;
    while (i < m_batches.size() && m_batches[i].firstIndex < m_backdropAt) ++i;
    while (j < o.m_batches.size() && o.m_batches[j].firstIndex < o.m_backdropAt) ++j;
    if (m_batches.size() - i != o.m_batches.size() - j) return false;
    for (; i < m_batches.size(); ++i, ++j) {
      const DrawBatch &a = m_batches[i], &b = o.m_batches[j];
      if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.blend != b.blend ||
          a.indexCount != b.indexCount)
        return false;
      for (int k = 0; k < a.indexCount; ++k) {
        const Vertex& va = m_vertices[static_cast<size_t>(m_indices[static_cast<size_t>(a.firstIndex + k)])];
        const Vertex& vb = o.m_vertices[static_cast<size_t>(o.m_indices[static_cast<size_t>(b.firstIndex + k)])];
        if (std::memcmp(&va, &vb, sizeof(Vertex)) != 0) return false;
      }
    }
    return true;
  }
  if (m_vertices.size() != o.m_vertices.size() || m_indices != o.m_indices || m_batches.size() != o.m_batches.size())
    return false;
  for (size_t i = 0; i < m_batches.size(); ++i) {
    const DrawBatch &a = m_batches[i], &b = o.m_batches[i];
    if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.blend != b.blend ||
        a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
      return false;
  }
  // The empty test keeps memcmp from getting the null pointer an empty vector may return.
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
    const bool capture = m_backdrop->BeginBackdrop(renderer, m_backdropContent);
    // The counter advances even when nothing is captured, so the loop after the pass starts at the
    // first batch above the mark.
    for (; i < m_batches.size() && m_batches[i].firstIndex < m_backdropAt; ++i)
      if (capture) draw(m_batches[i]);
    // EndBackdrop may draw without choosing a blend mode, as BlurEffect does, so the last batch's
    // mode must not leak into it.
    renderer.SetBlendMode(BlendMode::Alpha);
    m_backdrop->EndBackdrop(renderer);
  }
  for (; i < m_batches.size(); ++i) draw(m_batches[i]);
  // Whatever draws next on this renderer expects normal blending.
  renderer.SetBlendMode(BlendMode::Alpha);
}

}  // namespace engine

namespace engine {

void DrawList::DrawClipped(Renderer& renderer, const DrawBatch& b, const std::vector<IntRect>& clips) const {
  // An empty batch leaves this box inside out, which counts as outside every clip, so nothing is
  // drawn.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const int end = b.firstIndex + b.indexCount;
  for (int i = b.firstIndex; i < end; ++i) {
    const Vertex& v = m_vertices[static_cast<size_t>(m_indices[static_cast<size_t>(i)])];
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  // One pixel of slack each way for the rasteriser's rounding.
  auto outside = [](const IntRect& c, float ax, float ay, float bx, float by) {
    // For a clip with x 10 and w 20, a box is out only if it ends left of 9 or starts right of 31.
    return bx < static_cast<float>(c.x) - 1 || ax > static_cast<float>(c.x + c.w) + 1 ||
           by < static_cast<float>(c.y) - 1 || ay > static_cast<float>(c.y + c.h) + 1;
  };
  auto inside = [](const IntRect& c, float ax, float ay, float bx, float by) {
    return ax >= static_cast<float>(c.x) && ay >= static_cast<float>(c.y) && bx <= static_cast<float>(c.x + c.w) &&
           by <= static_cast<float>(c.y + c.h);
  };
  renderer.SetBlendMode(b.blend);
  const int vertexCount = static_cast<int>(m_vertices.size());
  for (const IntRect& c : clips) {
    if (outside(c, x0, y0, x1, y1)) continue;
    renderer.SetClip(&c);
    // Up to two triangles go out whole, since picking among them would save little; the clip cuts
    // off the rest.
    if (inside(c, x0, y0, x1, y1) || b.indexCount <= 6) {
      renderer.DrawGeometry(b.texture, m_vertices.data(), vertexCount, m_indices.data() + b.firstIndex, b.indexCount);
      continue;
    }
    // A batch that spans the screen (an atlas's widgets) sends only its triangles near the clip.
    m_clippedIndices.clear();
    for (int i = b.firstIndex; i + 2 < end; i += 3) {
      const Vertex* t[3];
      for (int k = 0; k < 3; ++k) t[k] = &m_vertices[static_cast<size_t>(m_indices[static_cast<size_t>(i + k)])];
      const float tx0 = std::min({t[0]->x, t[1]->x, t[2]->x}), tx1 = std::max({t[0]->x, t[1]->x, t[2]->x});
      const float ty0 = std::min({t[0]->y, t[1]->y, t[2]->y}), ty1 = std::max({t[0]->y, t[1]->y, t[2]->y});
      // Triangles that pass may still reach over the edge, so the clip set above is needed here
      // too.
      if (outside(c, tx0, ty0, tx1, ty1)) continue;
      m_clippedIndices.insert(m_clippedIndices.end(), m_indices.begin() + i, m_indices.begin() + i + 3);
    }
    if (!m_clippedIndices.empty())
      renderer.DrawGeometry(b.texture, m_vertices.data(), vertexCount, m_clippedIndices.data(),
                            static_cast<int>(m_clippedIndices.size()));
  }
}

bool DrawList::Submit(Renderer& renderer, const std::vector<IntRect>& clips,
                      const std::function<void(Renderer&)>& drawSource) const {
  size_t i = 0;
  // Set once the pass has drawn without a clip: its output then covers the whole target, so every
  // later batch must be redrawn unclipped over it.
  bool whole = false;
  if (m_backdrop) {
    const bool capture = m_backdrop->BeginBackdrop(renderer, m_backdropContent);
    if (capture && drawSource) {
      drawSource(renderer);
      // drawSource may leave its own clip set, which would cut the pass's own drawing.
      renderer.SetClip(nullptr);
    }
    for (; i < m_batches.size() && m_batches[i].firstIndex < m_backdropAt; ++i) {
      if (!capture || drawSource) continue;
      renderer.SetBlendMode(m_batches[i].blend);
      renderer.DrawGeometry(m_batches[i].texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                            m_indices.data() + m_batches[i].firstIndex, m_batches[i].indexCount);
    }
    renderer.SetBlendMode(BlendMode::Alpha);
    // Without clips EndBackdrop still has to run once, to close what BeginBackdrop opened.
    if (capture || clips.empty()) {
      renderer.SetClip(nullptr);
      m_backdrop->EndBackdrop(renderer);
      whole = true;
    } else {
      for (size_t k = 0; k < clips.size(); ++k) {
        renderer.SetClip(&clips[k]);
        // EndBackdrop finishes the pass and works once per Begin; BlurEffect drops its m_drawKept
        // flag there, so the remaining rectangles need RedrawBackdrop.
        k == 0 ? m_backdrop->EndBackdrop(renderer) : m_backdrop->RedrawBackdrop(renderer);
      }
    }
  }
  for (; i < m_batches.size(); ++i) {
    const DrawBatch& b = m_batches[i];
    if (whole) {
      renderer.SetClip(nullptr);
      renderer.SetBlendMode(b.blend);
      renderer.DrawGeometry(b.texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                            m_indices.data() + b.firstIndex, b.indexCount);
    } else {
      DrawClipped(renderer, b, clips);
    }
  }
  renderer.SetClip(nullptr);
  renderer.SetBlendMode(BlendMode::Alpha);
  return !whole;
}

// Copies all vertices, so the kept indices stay valid unchanged, and cuts only indices and batches
// at the mark. Without a mark the whole list is copied. The target must be another list, as it is
// cleared before this one is read.
void DrawList::CopyBackdropSource(DrawList& out) const {
  out.Clear();
  const size_t n = m_backdrop ? static_cast<size_t>(m_backdropAt) : m_indices.size();
  out.m_vertices = m_vertices;
  out.m_indices.assign(m_indices.begin(), m_indices.begin() + static_cast<std::ptrdiff_t>(n));
  for (const DrawBatch& b : m_batches)
    if (static_cast<size_t>(b.firstIndex) < n) out.m_batches.push_back(b);
}

// An end beyond the last batch is cut to the batch count, and the clip and blend mode are reset
// afterwards for whatever draws next.
void DrawList::SubmitBatches(Renderer& renderer, const std::vector<IntRect>& clips, size_t first, size_t end) const {
  for (size_t i = first; i < end && i < m_batches.size(); ++i) DrawClipped(renderer, m_batches[i], clips);
  renderer.SetClip(nullptr);
  renderer.SetBlendMode(BlendMode::Alpha);
}

}  // namespace engine
