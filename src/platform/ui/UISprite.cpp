/*
 * Turns one atlas sprite into textured geometry in the widget's local space. OnFill finds the
 * sprite through a cached lookup, hands over the atlas texture and picks a fill by type; without a
 * sprite or a texture it adds nothing. Positions grow upwards while texture coordinates grow
 * downwards, so the vertical axis is flipped on the way. The partial fills crop the art instead of
 * squeezing it, because they map their points against the whole rectangle.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct UvRect {
  float u0, v0, u1, v1;  // top-left, bottom-right
};

UvRect UvOf(const UISpriteData& s, const Texture& t) {
  const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  return {static_cast<float>(s.x) / w, static_cast<float>(s.y) / h, static_cast<float>(s.x + s.width) / w,
          static_cast<float>(s.y + s.height) / h};
}

// The uv of a local point, mapping the rect onto the sprite's uv rectangle.
Vec2 UvAt(const Rect& r, const UvRect& uv, Vec2 p) {
  // A rectangle without width or height gets fraction 0 instead of a division by zero.
  const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
  const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
  // fy is 0 at the bottom edge, which maps to v1, and 1 at the top edge, which maps to v0.
  return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy};
}

}  // namespace

const UISpriteData* UISprite::GetAtlasSprite() const {
  if (!atlas) return nullptr;
  // Whatever GetSprite returned is kept, null included, until the atlas or the name changes.
  if (m_cachedAtlas != atlas.get() || m_cachedName != spriteName) {
    m_cachedAtlas = atlas.get();
    m_cachedName = spriteName;
    m_cachedSprite = atlas->GetSprite(spriteName);
  }
  return m_cachedSprite;
}

void UISprite::MakePixelPerfect() {
  if (const UISpriteData* s = GetAtlasSprite()) SetDimensions(s->width, s->height);
}

void UISprite::OnFill(UIGeometry& g, const UIFillContext&) {
  const UISpriteData* s = GetAtlasSprite();
  if (!s || !atlas->texture()) return;
  g.texture = atlas->texture();
  const Rect r = localRect();
  switch (type) {
    case Type::Simple: FillSimple(g, r, *s); break;
    case Type::Sliced: FillSliced(g, r, *s); break;
    case Type::Filled: FillFilled(g, r, *s); break;
  }
}

void UISprite::FillSimple(UIGeometry& g, const Rect& r, const UISpriteData& s) const {
  const UvRect uv = UvOf(s, *atlas->texture());
  g.AddRect(r.x, r.y, r.xMax(), r.yMax(), uv.u0, uv.v0, uv.u1, uv.v1, color);
}

void UISprite::FillSliced(UIGeometry& g, const Rect& r, const UISpriteData& s) const {
  if (!s.hasBorder()) return FillSimple(g, r, s);
  const Texture& t = *atlas->texture();
  const float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
  float bl = static_cast<float>(s.borderLeft), br = static_cast<float>(s.borderRight);
  float bt = static_cast<float>(s.borderTop), bb = static_cast<float>(s.borderBottom);
  // A widget narrower than its borders shrinks them in proportion.
  if (bl + br > r.width && bl + br > 0) {
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so 20 each. The texture coordinates
    // below keep the full borders, so their art is squeezed, not cut.
    const float k = r.width / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bt + bb > r.height && bt + bb > 0) {
    const float k = r.height / (bt + bb);
    bt *= k;
    bb *= k;
  }
  const float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
  const float ys[4] = {r.yMax(), r.yMax() - bt, r.y + bb, r.y};  // top to bottom
  const float us[4] = {static_cast<float>(s.x) / tw, static_cast<float>(s.x + s.borderLeft) / tw,
                       static_cast<float>(s.x + s.width - s.borderRight) / tw, static_cast<float>(s.x + s.width) / tw};
  const float vs[4] = {static_cast<float>(s.y) / th, static_cast<float>(s.y + s.borderTop) / th,
                       static_cast<float>(s.y + s.height - s.borderBottom) / th, static_cast<float>(s.y + s.height) / th};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      g.AddRect(xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1], vs[row + 1], color);
    }
}

void UISprite::FillFilled(UIGeometry& g, const Rect& r, const UISpriteData& s) const {
  const float f = std::clamp(fillAmount, 0.f, 1.f);
  if (f <= 0) return;
  const UvRect uv = UvOf(s, *atlas->texture());
  if (fillDirection == FillDirection::Horizontal || fillDirection == FillDirection::Vertical) {
    Rect part = r;
    if (fillDirection == FillDirection::Horizontal) {
      // With a fill of 0.25, a rectangle from -100 to 100 shows -100 to -50, or 50 to 100 when
      // inverted.
      part.width = r.width * f;
      if (invert) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * f;
      if (invert) part.y = r.yMax() - part.height;
    }
    const Vec2 tl = UvAt(r, uv, {part.x, part.yMax()}), br = UvAt(r, uv, {part.xMax(), part.y});
    g.AddRect(part.x, part.y, part.xMax(), part.yMax(), tl.x, tl.y, br.x, br.y, color);
    return;
  }
  FillRadial(g, r, s);
}

void UISprite::FillRadial(UIGeometry& g, const Rect& r, const UISpriteData& s) const {
  const float f = std::clamp(fillAmount, 0.f, 1.f);
  const UvRect uv = UvOf(s, *atlas->texture());
  Vec2 c;
  float start = 0, range = 0;  // start angle (radians, counter-clockwise from +x) and the full sweep
  switch (fillDirection) {
    case FillDirection::Radial90: c = {r.x, r.y}; start = kPi / 2; range = kPi / 2; break;
    case FillDirection::Radial180: c = {r.x + r.width / 2, r.y}; start = kPi; range = kPi; break;
    default: c = {r.x + r.width / 2, r.y + r.height / 2}; start = kPi / 2; range = 2 * kPi; break;
  }
  const float sweep = range * f;
  const float dir = invert ? 1.f : -1.f;  // clockwise unless inverted
  // The point where the ray at `theta` (measured along the sweep) leaves the rectangle.
  auto hit = [&](float theta) {
    const float a = start + dir * theta;
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // The nearest side ahead ends the ray. Near-zero components are skipped: rounding can leave a
    // tiny cosine at 90 degrees, which for a centre on the left edge would give t = 0 and collapse
    // the point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  // Corners inside the sweep become fan points, in sweep order.
  struct Pt {
    float theta;
    Vec2 p;
  };
  std::vector<Pt> pts{{0, hit(0)}};
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (const Vec2& k : corners) {
    const Vec2 d = k - c;
    // Radial90 is centred on a corner, and that corner has no direction from itself.
    if (d.sqrMagnitude() < 1e-6f) continue;
    // The angle travelled from the start, wrapped into one turn. In a square under Radial360,
    // clockwise, the top-right corner lies at 45 degrees, the bottom-right at 135 and the top-left
    // at -45, which becomes 315. A half fill therefore keeps the two right corners and yields
    // three triangles.
    float theta = dir * (std::atan2(d.y, d.x) - start);
    while (theta < 0) theta += 2 * kPi;
    while (theta >= 2 * kPi) theta -= 2 * kPi;
    // The margins drop corners that coincide with an end point, which would add triangles of no
    // area.
    if (theta > 1e-5f && theta < sweep - 1e-5f) pts.push_back({theta, k});
  }
  pts.push_back({sweep, hit(sweep)});
  // Only the corners between the two end points are sorted, since they were collected in a fixed
  // order that need not match the sweep.
  std::sort(pts.begin() + 1, pts.end() - 1, [](const Pt& a, const Pt& b) { return a.theta < b.theta; });
  const UIVertex center{c, UvAt(r, uv, c), color};
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    g.AddTriangle(center, {pts[i].p, UvAt(r, uv, pts[i].p), color}, {pts[i + 1].p, UvAt(r, uv, pts[i + 1].p), color});
}

}  // namespace engine
