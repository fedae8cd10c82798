#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// One triangle in painter's order with what decides how it looks.
struct Tri {
  uint64_t textureId, textureVersion;
  BlendMode blend;
  Vertex v[3];
  bool operator==(const Tri& o) const {
    return textureId == o.textureId && textureVersion == o.textureVersion && blend == o.blend &&
           std::memcmp(v, o.v, sizeof v) == 0;
  }
};

// The triangles from index `from` up to index `to`.
void Triangles(const DrawList& list, int from, int to, std::vector<Tri>& out) {
  out.clear();
  out.reserve(list.indices().size() / 3);
  const auto& vs = list.vertices();
  const auto& is = list.indices();
  for (const DrawBatch& b : list.batches())
    for (int i = std::max(b.firstIndex, from); i + 2 < std::min(b.firstIndex + b.indexCount, to); i += 3) {
      Tri t{b.textureId, b.textureVersion, b.blend, {}};
      for (int k = 0; k < 3; ++k) {
        const int at = is[static_cast<size_t>(i + k)];
        if (at >= 0 && static_cast<size_t>(at) < vs.size()) t.v[k] = vs[static_cast<size_t>(at)];
      }
      out.push_back(t);
    }
}

struct Box {
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Add(const Tri& t) {
    for (const Vertex& p : t.v) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
};

long long Area(const IntRect& r) { return static_cast<long long>(r.w) * r.h; }

IntRect Union(const IntRect& a, const IntRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(const IntRect& a, const IntRect& b, int gap) {
  return a.x <= b.x + b.w + gap && b.x <= a.x + a.w + gap && a.y <= b.y + b.h + gap && b.y <= a.y + a.h + gap;
}

std::vector<IntRect> Damage(const std::vector<Tri>& a, const std::vector<Tri>& b, int screenWidth, int screenHeight,
                            int maxRects);

}  // namespace

std::vector<IntRect> FrameDamage(const DrawList& previous, const DrawList& next, int screenWidth, int screenHeight,
                                 int maxRects) {
  // A backdrop pass reads the whole frame below its mark: unless both frames have the same one
  // over the same content, everything changed; if they do, only what lies above it counts.
  if ((previous.backdrop() || next.backdrop()) && !previous.SameBackdropAs(next))
    return {{0, 0, screenWidth, screenHeight}};
  // Kept between frames: two frames' triangles are too big to allocate sixty times a second.
  static thread_local std::vector<Tri> a, b;
  constexpr int kAll = std::numeric_limits<int>::max();
  Triangles(previous, previous.backdrop() ? previous.backdropIndex() : 0, kAll, a);
  Triangles(next, next.backdrop() ? next.backdropIndex() : 0, kAll, b);
  return Damage(a, b, screenWidth, screenHeight, maxRects);
}

std::vector<IntRect> FrameDamageBelow(const DrawList& previous, int previousEnd, const DrawList& next, int nextEnd,
                                      int screenWidth, int screenHeight, int maxRects) {
  static thread_local std::vector<Tri> a, b;
  Triangles(previous, 0, previousEnd, a);
  Triangles(next, 0, nextEnd, b);
  return Damage(a, b, screenWidth, screenHeight, maxRects);
}

namespace {

std::vector<IntRect> Damage(const std::vector<Tri>& a, const std::vector<Tri>& b, int screenWidth, int screenHeight,
                            int maxRects) {
  const IntRect screen{0, 0, screenWidth, screenHeight};
  // The common start and end of the two sequences; what lies between them changed.
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  const size_t na = a.size() - head - tail, nb = b.size() - head - tail;

  std::vector<IntRect> rects;
  auto add = [&](const Tri& t) {
    Box box;
    box.Add(t);
    // Whole pixels, one more on each side for the rasteriser's rounding.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
    const int x1 = std::min(screenWidth, static_cast<int>(std::ceil(box.x1)) + 1);
    const int y1 = std::min(screenHeight, static_cast<int>(std::ceil(box.y1)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    IntRect r{x0, y0, x1 - x0, y1 - y0};
    // Neighbouring damage is one rectangle: fewer passes over the list.
    for (auto it = rects.begin(); it != rects.end();)
      if (Near(*it, r, 8)) {
        r = Union(r, *it);
        it = rects.erase(it);
      } else {
        ++it;
      }
    rects.push_back(r);
  };
  // Walk the changed middles together; where one gained or lost triangles (a particle born or
  // gone), find where they agree again a little further on, so what follows is not all damage.
  constexpr size_t kLookahead = 48;
  size_t i = head, j = head;
  const size_t ea = head + na, eb = head + nb;
  while (i < ea && j < eb) {
    if (a[i] == b[j]) {
      ++i;
      ++j;
      continue;
    }
    size_t skipA = 0, skipB = 0;
    for (size_t d = 1; d <= kLookahead && !skipA && !skipB; ++d) {
      if (j + d < eb && a[i] == b[j + d]) skipB = d;
      else if (i + d < ea && a[i + d] == b[j]) skipA = d;
    }
    if (skipB) {
      for (size_t k = 0; k < skipB; ++k) add(b[j + k]);
      j += skipB;
    } else if (skipA) {
      for (size_t k = 0; k < skipA; ++k) add(a[i + k]);
      i += skipA;
    } else {
      add(a[i++]);
      add(b[j++]);
    }
  }
  for (; i < ea; ++i) add(a[i]);
  for (; j < eb; ++j) add(b[j]);
  // Too many pieces: join the two whose union wastes the least.
  while (static_cast<int>(rects.size()) > std::max(maxRects, 1)) {
    size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (size_t p = 0; p < rects.size(); ++p)
      for (size_t q = p + 1; q < rects.size(); ++q) {
        const long long waste = Area(Union(rects[p], rects[q])) - Area(rects[p]) - Area(rects[q]);
        if (waste < best) {
          best = waste;
          bi = p;
          bj = q;
        }
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<long>(bj));
  }
  // Joined pieces may overlap others; drawing batch by batch needs rectangles that do not.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t p = 0; p < rects.size() && !joined; ++p)
      for (size_t q = p + 1; q < rects.size() && !joined; ++q)
        if (Near(rects[p], rects[q], -1)) {
          rects[p] = Union(rects[p], rects[q]);
          rects.erase(rects.begin() + static_cast<long>(q));
          joined = true;
        }
  }
  long long damaged = 0;
  for (const IntRect& r : rects) damaged += Area(r);
  // Mostly damaged anyway: one pass over the whole screen is cheaper than several.
  if (damaged * 10 > Area(screen) * 7) return {screen};
  return rects;
}

}  // namespace

}  // namespace engine
