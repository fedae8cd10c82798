#include "platform/render/StillLayers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/FrameDamage.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

bool Inside(const IntRect& in, const IntRect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// About how many pixels a batch's triangles that differ between two lists cover, in both
// (all of them when the batch gained or lost some); 0 when it draws the same.
long long ChangedArea(const DrawList& a, const DrawBatch& ba, const DrawList& b, const DrawBatch& bb, IntVec2 screen) {
  auto at = [](const DrawList& l, const DrawBatch& batch, int k) -> const Vertex& {
    return l.vertices()[static_cast<size_t>(l.indices()[static_cast<size_t>(batch.firstIndex + k)])];
  };
  auto box = [&](const DrawList& l, const DrawBatch& batch, int k) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 3; ++i) {
      const Vertex& v = at(l, batch, k + i);
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
    // Only what the screen shows: smoke that drifted off it costs nothing.
    x0 = std::max(x0, 0.f);
    y0 = std::max(y0, 0.f);
    x1 = std::min(x1, static_cast<float>(screen.x));
    y1 = std::min(y1, static_cast<float>(screen.y));
    if (x1 < x0 || y1 < y0) return 0LL;
    return static_cast<long long>(std::ceil(x1 - x0 + 1)) * static_cast<long long>(std::ceil(y1 - y0 + 1));
  };
  auto same = [&](int ka, int kb) {
    for (int i = 0; i < 3; ++i)
      if (std::memcmp(&at(a, ba, ka + i), &at(b, bb, kb + i), sizeof(Vertex)) != 0) return false;
    return true;
  };
  // What lies between the triangles both start and end with (a sprite shown or hidden among
  // still ones is only its own).
  const int na = ba.indexCount / 3, nb = bb.indexCount / 3;
  int head = 0, tail = 0;
  if (ba.textureVersion == bb.textureVersion) {
    while (head < na && head < nb && same(head * 3, head * 3)) ++head;
    while (tail < na - head && tail < nb - head && same((na - 1 - tail) * 3, (nb - 1 - tail) * 3)) ++tail;
  }
  long long area = 0;
  for (int t = head; t < na - tail; ++t) area += box(a, ba, t * 3);
  for (int t = head; t < nb - tail; ++t) area += box(b, bb, t * 3);
  return area;
}

}  // namespace

void StillLayers::Forget() {
  m_batches = 0;
  m_layers.clear();
  m_candidate = 0;
}

bool StillLayers::StillMatches(const Renderer& renderer, const DrawList& list, IntVec2 size) const {
  if (!m_image || m_image->width() != size.x || m_image->height() != size.y) return false;
  if (renderer.serial() != m_renderer || renderer.targetEpoch() != m_epoch) return false;
  const auto& batches = list.batches();
  if (batches.size() < m_batches) return false;
  for (size_t i = 0; i < m_batches; ++i)
    if (!(Layer{batches[i].textureId, batches[i].blend} == m_layers[i])) return false;
  return true;
}

size_t StillLayers::ChooseSplit(const DrawList& previous, const DrawList& next, IntVec2 size) const {
  // Only between frames of the same layers can one tell which of them move.
  const auto &pa = previous.batches(), &nb = next.batches();
  if (pa.size() != nb.size() || pa.empty()) return 0;
  std::vector<long long> changed(nb.size(), 0);
  long long total = 0;
  for (size_t i = 0; i < nb.size(); ++i) {
    if (pa[i].textureId != nb[i].textureId || pa[i].blend != nb[i].blend) return 0;
    changed[i] = ChangedArea(previous, pa[i], next, nb[i], size);
    total += changed[i];
  }
  if (total == 0) return 0;
  // Keep as many layers as can be kept while what changes among them (and so must be mended in
  // the kept picture too, then copied) stays the smaller part of what changes.
  size_t split = 0;
  long long below = 0;
  for (size_t i = 0; i < nb.size(); ++i) {
    if (changed[i] == 0) continue;
    if (below * 2 <= total) split = i;
    below += changed[i];
  }
  return split;
}

void StillLayers::Paint(Renderer& renderer, const DrawList& previous, const DrawList& next,
                        const std::vector<IntRect>& damage, Color clear) {
  const IntVec2 size = renderer.outputSize();
  Texture* target = renderer.target();
  auto plain = [&] {
    for (const IntRect& r : damage) {
      renderer.SetClip(&r);
      renderer.FillRect(r, clear);
    }
    next.SubmitBatches(renderer, damage, 0, next.batches().size());
  };
  if (next.backdrop() || !(clear == m_clear)) Forget();
  m_clear = clear;
  if (next.backdrop()) return plain();
  std::vector<IntRect> mend;
  if (m_batches && StillMatches(renderer, next, size)) {
    // The kept picture shows `previous`'s first batches: mend it where `next`'s differ.
    mend = FrameDamageBelow(previous, previous.IndexAt(m_batches), next, next.IndexAt(m_batches), size.x, size.y);
    for (const IntRect& m : mend)
      if (std::none_of(damage.begin(), damage.end(), [&](const IntRect& d) { return Inside(m, d); })) {
        // Mending where the screen is not repainted would leave the two apart: start again.
        Forget();
        return plain();
      }
  } else {
    const size_t was = m_batches, candidate = m_candidate;
    Forget();
    const size_t split = was ? 0 : ChooseSplit(previous, next, size);
    // A split is made into a picture only when two frames in a row choose it: a screen in
    // transition should not pay for a picture it throws away the next frame.
    if (split == 0 || split != candidate || was) {
      m_candidate = split;
      return plain();
    }
    if (!m_image || m_image->width() != size.x || m_image->height() != size.y) {
      m_image = Texture::CreateTarget(size.x, size.y, "still layers");
      m_image->linear = false;
    }
    m_batches = split;
    for (size_t i = 0; i < split; ++i) m_layers.push_back({next.batches()[i].textureId, next.batches()[i].blend});
    m_renderer = renderer.serial();
    m_epoch = renderer.targetEpoch();
    mend = {{0, 0, size.x, size.y}};
    ++m_rebuilds;
  }
  if (!mend.empty()) {
    renderer.SetTarget(m_image.get());
    if (renderer.target() != m_image.get()) {
      renderer.SetTarget(target);
      Forget();
      return plain();
    }
    for (const IntRect& r : mend) {
      renderer.SetClip(&r);
      renderer.FillRect(r, clear);
    }
    next.SubmitBatches(renderer, mend, 0, m_batches);
    renderer.SetTarget(target);
  }
  for (const IntRect& r : damage) {
    renderer.SetClip(&r);
    renderer.CopyTextureRegion(m_image.get(), r);
  }
  next.SubmitBatches(renderer, damage, m_batches, next.batches().size());
}

}  // namespace engine
