/*
 * Walks a root's node tree once, collecting panels and their widgets, then sorts and emits them as
 * polygons in screen pixels. World matrices, inherited alpha and clip lists pass down the walk, so
 * drawing needs no second look at the hierarchy. Clipping happens on the CPU: polygons are cut and
 * faded in the clipping panel's own space before they reach the draw list. Widget hooks add their
 * polygons through the same clipper, and overlays run after the roots, unclipped.
 */
#include "platform/ui/UIDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
// x' = a x + c y + tx, y' = b x + d y + ty
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    // A collapsed transform, such as one with zero scale, has no inverse; the identity is returned
    // instead of dividing by zero.
    if (std::abs(det) < 1e-12f) return {};
    const float i = 1.f / det;
    Affine2 r{d * i, -b * i, -c * i, a * i, 0, 0};
    // The inverse must undo the translation after its linear part has been turned back, hence the
    // new coefficients applied to the old tx, ty.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};
}  // namespace

// Declared outside the unnamed namespace because UIDrawer.h forward-declares it for
// UIDrawContext's pointer. The rect and softness are in the panel's local units, while the
// vertices tested against them are in screen pixels.
struct ClipSpec {
  Affine2 screenToLocal;
  Rect rect;
  Vec2 softness;
};

namespace {

// Colour stays in floats while clipping, so that fades from several nested panels multiply without
// rounding to bytes in between.
struct ClipVert {
  float x, y, u, v;
  Color c;
};
using Poly = std::vector<ClipVert>;

ClipVert Lerp(const ClipVert& p, const ClipVert& q, float t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
          {p.c.r + (q.c.r - p.c.r) * t, p.c.g + (q.c.g - p.c.g) * t, p.c.b + (q.c.b - p.c.b) * t,
           p.c.a + (q.c.a - p.c.a) * t}};
}

// Keeps the part of the polygon where f >= 0 (Sutherland-Hodgman against one line).
template <class F>
void KeepSide(const Poly& in, Poly& out, F f) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const ClipVert& p = in[i];
    const ClipVert& q = in[(i + 1) % n];
    const float fp = f(p), fq = f(q);
    if (fp >= 0) out.push_back(p);
    // The edge crosses the line where f reaches zero: with fp = 3 and fq = -1, t is 3 / 4. The
    // signs differ here, so the divisor cannot be zero.
    if ((fp >= 0) != (fq >= 0)) out.push_back(Lerp(p, q, fp / (fp - fq)));
  }
  if (out.size() < 3) out.clear();
}

Vec2 LocalOf(const ClipSpec& s, const ClipVert& v) { return s.screenToLocal.Apply(v.x, v.y); }

// Clips every piece by one panel: the hard edges, then splits along the soft band's inner
// lines so the fade stays linear inside each piece, then fades the vertices.
void ApplyClip(const ClipSpec& s, std::vector<Poly>& pieces) {
  Poly tmp;
  const Rect& r = s.rect;
  std::vector<Poly> next;
  for (Poly& p : pieces) {
    auto keep = [&](auto f) {
      if (p.empty()) return;
      KeepSide(p, tmp, f);
      p.swap(tmp);
    };
    keep([&](const ClipVert& v) { return LocalOf(s, v).x - r.x; });
    keep([&](const ClipVert& v) { return r.xMax() - LocalOf(s, v).x; });
    keep([&](const ClipVert& v) { return LocalOf(s, v).y - r.y; });
    keep([&](const ClipVert& v) { return r.yMax() - LocalOf(s, v).y; });
    if (!p.empty()) next.push_back(std::move(p));
  }
  pieces.swap(next);
  if (s.softness.x <= 0 && s.softness.y <= 0) return;
  // Replaces the pieces by their parts on both sides of a line. A vertex exactly on the line goes
  // to both parts, so they meet without a gap.
  auto split = [&](auto f) {
    std::vector<Poly> out;
    Poly a, b;
    for (const Poly& p : pieces) {
      KeepSide(p, a, f);
      KeepSide(p, b, [&](const ClipVert& v) { return -f(v); });
      if (!a.empty()) out.push_back(a);
      if (!b.empty()) out.push_back(b);
    }
    pieces.swap(out);
  };
  // Capped at half the rect so that opposite bands at most meet in the middle: a width of 100 with
  // softness 80 gives 50.
  const float sx = std::min(s.softness.x, r.width * 0.5f), sy = std::min(s.softness.y, r.height * 0.5f);
  if (sx > 0) {
    split([&](const ClipVert& v) { return LocalOf(s, v).x - (r.x + sx); });
    split([&](const ClipVert& v) { return LocalOf(s, v).x - (r.xMax() - sx); });
  }
  if (sy > 0) {
    split([&](const ClipVert& v) { return LocalOf(s, v).y - (r.y + sy); });
    split([&](const ClipVert& v) { return LocalOf(s, v).y - (r.yMax() - sy); });
  }
  for (Poly& p : pieces)
    for (ClipVert& v : p) {
      const Vec2 l = LocalOf(s, v);
      float f = 1;
      // Alpha rises from 0 at the edge to 1 at the band's inner line: in a rect from 0 to 100 with
      // sx = 20, a vertex at x = 5 gets 0.25. The nearer edge decides, and across both axes the
      // smaller factor wins.
      if (sx > 0) f = std::min(f, std::min(l.x - r.x, r.xMax() - l.x) / sx);
      if (sy > 0) f = std::min(f, std::min(l.y - r.y, r.yMax() - l.y) / sy);
      v.c.a *= std::clamp(f, 0.f, 1.f);
    }
}

void AddClipped(DrawList& list, Texture* tex, const std::vector<ClipSpec>& clips, Poly poly) {
  std::vector<Poly> pieces{std::move(poly)};
  // Each clip works on the pieces left by the one before, so what remains is the intersection of
  // all the panels' rects.
  for (const ClipSpec& s : clips) ApplyClip(s, pieces);
  Vertex out[64];
  for (const Poly& p : pieces) {
    const int n = std::min<int>(static_cast<int>(p.size()), 64);
    for (int i = 0; i < n; ++i) out[i] = {p[i].x, p[i].y, Color32::From(p[i].c), p[i].u, p[i].v};
    list.AddPolygon(tex, out, n);
  }
}

// The alpha is that of the nodes above; the widget's own is left out.
struct WidgetEntry {
  UIWidget* widget;
  float parentAlpha;
  Affine2 toScreen;
};

// The node's local transform; most UI nodes are not rotated, which saves the trigonometry.
Mat4 LocalMatrix(const Node* n) {
  // Without rotation only the scale diagonal and the translation column (12 to 14, column-major)
  // are written; the other elements keep Mat4's defaults.
  const Vec3& e = n->localEulerAngles;
  if (e.x != 0 || e.y != 0 || e.z != 0) return n->localMatrix();
  Mat4 m;
  m.m[0] = n->localScale.x;
  m.m[5] = n->localScale.y;
  m.m[10] = n->localScale.z;
  m.m[12] = n->localPosition.x;
  m.m[13] = n->localPosition.y;
  m.m[14] = n->localPosition.z;
  return m;
}

// parent * local for affine matrices (the last row is 0 0 0 1).
Mat4 MulAffine(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 3; ++row)
      r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                         (c == 3 ? a.m[12 + row] : 0.f);
  return r;
}

struct PanelRec {
  UIPanel* panel;  // null: the root's own widgets outside any panel
  int order;
  int depth;
  // Copied from the enclosing panel with this panel's own clip added last, so ancestors' clips
  // come first.
  std::vector<ClipSpec> clips;
  std::vector<WidgetEntry> widgets;
};

class Builder {
 public:
  Builder(UIRoot& root, DrawList& out) : m_root(root), m_out(out) {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const Vec3 o = root.node()->position();
    // Pixels per UI unit. With a screen 1080 high and a frame height of 720, k is 1.5, and a point
    // 100 units above the root lands at y = 540 - 150 = 390. The root's position maps to the
    // screen's centre, and d is negative because UI y points up and screen y down.
    const float k = h / static_cast<float>(root.frameHeight());
    m_toScreen = {k, 0, 0, -k, w * 0.5f - o.x * k, h * 0.5f + o.y * k};
    m_screen = {w, h};
  }

  void Run() {
    Node* n = m_root.node();
    const Mat4 parent = n->parent() ? n->parent()->localToWorldMatrix() : Mat4::Identity();
    // Record 0 takes widgets outside any panel. Its depth is 0, so panels of negative depth draw
    // beneath it.
    m_panels.push_back({nullptr, 0, 0, {}, {}});
    Walk(n, parent, 0, 1.f);
    std::vector<PanelRec*> order;
    // Pointers are taken only after the walk, because growing m_panels could move the records. The
    // walk appends in hierarchy order, which the stable sort keeps for equal depths.
    for (auto& p : m_panels) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const PanelRec* a, const PanelRec* b) { return a->depth < b->depth; });
    for (PanelRec* p : order) DrawPanel(*p);
  }

 private:
  // Chains the world matrix with the world-to-screen map; z is dropped, so it affects neither
  // position nor order.
  Affine2 ToScreen(const Mat4& m) const {
    const Affine2& s = m_toScreen;
    return {s.a * m.m[0] + s.c * m.m[1], s.b * m.m[0] + s.d * m.m[1], s.a * m.m[4] + s.c * m.m[5],
            s.b * m.m[4] + s.d * m.m[5], s.a * m.m[12] + s.c * m.m[13] + s.tx, s.b * m.m[12] + s.d * m.m[13] + s.ty};
  }

  // An inactive node ends the walk for its whole subtree. The panel is passed as an index, not a
  // reference, since deeper calls may reallocate m_panels.
  void Walk(Node* n, const Mat4& parentWorld, int panelIdx, float alpha) {
    if (!n->activeSelf()) return;
    const Mat4 world = MulAffine(parentWorld, LocalMatrix(n));
    float childAlpha = alpha;
    bool rectSeen = false;
    for (auto& c : n->components()) {
      UIRect* rect = UIRect::From(c.get());
      if (!rect || !rect->enabled()) continue;
      // Only the first enabled rect on a node contributes alpha for the children, so a node with
      // both a panel and a widget does not fade them twice.
      if (!rectSeen) {
        childAlpha = alpha * rect->alpha();
        rectSeen = true;
      }
      if (UIPanel* panel = rect->asPanel()) {
        PanelRec rec{panel, static_cast<int>(m_panels.size()), panel->depth, m_panels[panelIdx].clips, {}};
        if (panel->hasClipping())
          rec.clips.push_back({ToScreen(world).Inverse(), panel->finalClipRect(), panel->clipSoftness});
        m_panels.push_back(std::move(rec));
        panelIdx = static_cast<int>(m_panels.size()) - 1;
      }
    }
    // A second pass, so that widgets sharing a node with a panel join that panel whatever the
    // component order. They get alpha rather than childAlpha, because a fill such as UILabel's
    // already puts the widget's own alpha in its vertex colours.
    for (auto& c : n->components())
      if (UIRect* rect = UIRect::From(c.get()); rect && rect->enabled())
        if (UIWidget* w = rect->asWidget()) m_panels[panelIdx].widgets.push_back({w, alpha, ToScreen(world)});
    for (auto& ch : n->children()) Walk(ch.get(), world, panelIdx, childAlpha);
  }

  void DrawPanel(PanelRec& p) {
    std::stable_sort(p.widgets.begin(), p.widgets.end(),
                     [](const WidgetEntry& a, const WidgetEntry& b) { return a.widget->depth < b.widget->depth; });
    for (const WidgetEntry& e : p.widgets) {
      // The context points at this record's clips and is valid only during these hooks. The hooks
      // run even when DrawWidget skips a transparent widget.
      UIDrawContext ctx(m_out, m_root, *e.widget, e.parentAlpha, &p.clips);
      if (e.widget->onBeforeDraw) e.widget->onBeforeDraw(ctx);
      DrawWidget(e, p.clips);
      if (e.widget->onAfterDraw) e.widget->onAfterDraw(ctx);
    }
  }

  void DrawWidget(const WidgetEntry& e, const std::vector<ClipSpec>& clips) {
    // Skipping here also skips OnFill, so an invisible label does no layout or rasterising.
    if (e.parentAlpha * e.widget->color.a < 0.001f) return;
    const Affine2& t = e.toScreen;
    m_geo.Clear();
    UIFillContext fc;
    // The square root of the area scale: local scales of 2 and 0.5 give 1. The absolute value is
    // needed because the y flip makes the determinant negative.
    fc.pixelScale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    fc.screenScale = std::sqrt(std::abs(m_toScreen.a * m_toScreen.d - m_toScreen.b * m_toScreen.c));
    e.widget->OnFill(m_geo, fc);
    size_t at = 0;
    Vertex out[16];
    for (uint8_t size : m_geo.polygonSizes) {
      const UIVertex* src = m_geo.vertices.data() + at;
      // Advanced before any continue below, or the next polygon would read this one's vertices.
      at += size;
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (int i = 0; i < size && i < 16; ++i) {
        const Vec2 s = t.Apply(src[i].pos.x, src[i].pos.y);
        Color c = src[i].color;
        c.a *= e.parentAlpha;
        out[i] = {s.x, s.y, Color32::From(c), src[i].uv.x, src[i].uv.y};
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
      }
      // A polygon without vertices still has its inverted starting bounds and is dropped here too.
      if (x1 < 0 || y1 < 0 || x0 > m_screen.x || y0 > m_screen.y) continue;  // off screen
      // Geometry far past the screen edges is cut here: the software rasteriser otherwise
      // allocates a buffer as large as the whole triangle.
      const bool overhangs = x0 < -64 || y0 < -64 || x1 > m_screen.x + 64 || y1 > m_screen.y + 64;
      if (clips.empty() && !overhangs && size <= 16) {
        m_out.AddPolygon(m_geo.texture, out, size);
        continue;
      }
      Poly poly;
      for (int i = 0; i < size; ++i) {
        const Vec2 s = t.Apply(src[i].pos.x, src[i].pos.y);
        Color c = src[i].color;
        c.a *= e.parentAlpha;
        poly.push_back({s.x, s.y, src[i].uv.x, src[i].uv.y, c});
      }
      if (!overhangs) {
        AddClipped(m_out, m_geo.texture, clips, std::move(poly));
        continue;
      }
      std::vector<ClipSpec> withScreen = clips;
      // The screen acts as one more clip with hard edges; the identity transform fits because the
      // vertices are already in screen pixels.
      withScreen.push_back({Affine2{}, Rect{0, 0, m_screen.x, m_screen.y}, {}});
      AddClipped(m_out, m_geo.texture, withScreen, std::move(poly));
    }
  }

  UIRoot& m_root;
  DrawList& m_out;
  Affine2 m_toScreen;
  Vec2 m_screen;
  std::vector<PanelRec> m_panels;
  UIGeometry m_geo;
};

}  // namespace

Vec2 UIDrawContext::WorldToScreen(Vec3 world) const { return root.WorldToScreen(world); }

// The vertices' alpha is used as given; a hook that should fade with its ancestors has to multiply
// in parentAlpha itself.
void UIDrawContext::AddScreenPolygon(Texture* texture, const Vertex* vertices, int count) {
  if (!m_clips || m_clips->empty()) {
    list.AddPolygon(texture, vertices, count);
    return;
  }
  Poly poly;
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    poly.push_back({v.x, v.y, v.u, v.v,
                    {v.color.r / 255.f, v.color.g / 255.f, v.color.b / 255.f, v.color.a / 255.f}});
  }
  AddClipped(list, texture, *m_clips, std::move(poly));
}

void UIDrawer::BuildRoot(UIRoot& root, DrawList& out) {
  // Comes first because Builder's constructor fixes the screen mapping from the root's position
  // and frame height.
  root.Refresh();
  Builder(root, out).Run();
}

void UIDrawer::Build(Scene& scene, DrawList& out) {
  const std::vector<UIRoot*> roots = UIRoot::list();  // a copy: hooks may create roots
  for (UIRoot* r : roots)
    if (r->isActiveAndEnabled() && r->node()->scene() == &scene && !r->node()->isDestroyed()) BuildRoot(*r, out);
}

namespace {
std::vector<std::pair<int, std::function<void(DrawList&)>>>& Overlays() {
  // Created on first use and never freed, so it does not depend on the order of static
  // construction or destruction.
  static auto* overlays = new std::vector<std::pair<int, std::function<void(DrawList&)>>>;
  return *overlays;
}
int g_nextOverlay = 1;
}  // namespace

int UIDrawer::AddOverlay(std::function<void(DrawList&)> overlay) {
  Overlays().emplace_back(g_nextOverlay, std::move(overlay));
  // Returns the id just stored, then advances; ids start at 1 and are not reused after removal.
  return g_nextOverlay++;
}

void UIDrawer::RemoveOverlay(int id) {
  std::erase_if(Overlays(), [id](const auto& o) { return o.first == id; });
}

void UIDrawer::BuildFrame(Scene& scene, DrawList& out) {
  Build(scene, out);
  // An overlay removed by an earlier one still draws this frame, and one added now waits for the
  // next.
  const auto overlays = Overlays();  // a copy: an overlay may remove itself
  for (const auto& [id, draw] : overlays) draw(out);
}

void UIDrawer::Draw(Scene& scene, Renderer& renderer) {
  // Kept between calls and cleared first, since building only appends. A hook or overlay must not
  // call Draw, which would clear the list being built.
  static DrawList list;
  list.Clear();
  BuildFrame(scene, list);
  list.Submit(renderer);
}

}  // namespace engine
