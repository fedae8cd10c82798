/*
 * Places a node against an edge, a corner or the centre of the screen area, worked out in the
 * UIRoot's space. Start lays out once; LateUpdate then measures the area again and calls Apply
 * only when it, or the answer of offsetFor, differs from what the last Apply stored. A change to
 * side, offset or the fit sizes therefore needs its own call to Apply. While no UIRoot is found
 * above the node nothing is laid out, and the search is repeated on the next call.
 */
#include "platform/ui/UIAnchor.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/render/Screen.h"
#include "platform/services/SafeArea.h"
#include "platform/ui/UIRoot.h"

namespace engine {

Rect UIAnchor::ScreenArea(const UIRoot& root, bool safe) {
  const float sw = static_cast<float>(Screen::width), sh = static_cast<float>(Screen::height);
  const float k = static_cast<float>(root.frameHeight()) / sh;  // virtual pixels per screen pixel
  Rect px{0, 0, sw, sh};
  if (safe)
    if (SafeArea* s = SafeArea::current()) {
      const Rect r = s->safeArea();
      // A safe area outside the screen (a stale setting) must not push the UI off it.
      const float x0 = std::clamp(r.x, 0.f, sw), y0 = std::clamp(r.y, 0.f, sh);
      const float x1 = std::clamp(r.xMax(), x0, sw), y1 = std::clamp(r.yMax(), y0, sh);
      // An area that clamps to nothing is ignored and the full screen stays in use.
      if (x1 > x0 && y1 > y0) px = {x0, y0, x1 - x0, y1 - y0};
    }
  // Moves the origin to the screen's centre and scales: a 1080x2400 screen with a frame height of
  // 1920 gives k = 0.8 and a full area of (-432, -960, 864, 1920).
  return {(px.x - sw / 2) * k, (px.y - sh / 2) * k, px.width * k, px.height * k};
}

UIRoot* UIAnchor::Root() {
  if (!m_root) m_root = node()->GetComponentInParent<UIRoot>();
  return m_root;
}

void UIAnchor::Start() { Apply(); }

void UIAnchor::LateUpdate() {
  UIRoot* root = Root();
  if (!root) return;
  const Rect a = ScreenArea(*root, insideSafeArea);
  if (!m_laidOut || !(a == m_lastArea) || (offsetFor && !(offsetFor(a) == m_lastExtra))) Apply();
}

void UIAnchor::Apply() {
  UIRoot* root = Root();
  if (!root) return;
  const Rect a = ScreenArea(*root, insideSafeArea);
  m_lastArea = a;
  m_laidOut = true;

  Node* parent = node()->parent();
  Node* rootNode = root->node();
  // Work in the root's space: the pinned point there, then back into the parent's.
  Vec3 here = rootNode->InverseTransformPoint(parent ? parent->TransformPoint(node()->localPosition) : node()->localPosition);
  const float cx = a.x + a.width / 2, cy = a.y + a.height / 2;
  float x = here.x, y = here.y;
  switch (side) {
    case Side::Center: x = cx; y = cy; break;
    case Side::Top: y = a.yMax(); break;
    case Side::Bottom: y = a.y; break;
    case Side::Left: x = a.x; break;
    case Side::Right: x = a.xMax(); break;
    case Side::TopLeft: x = a.x; y = a.yMax(); break;
    case Side::TopRight: x = a.xMax(); y = a.yMax(); break;
    case Side::BottomLeft: x = a.x; y = a.y; break;
    case Side::BottomRight: x = a.xMax(); y = a.y; break;
  }
  // The free axis keeps what the node had; the pinned axis gets the edge plus the offset.
  const bool pinX = side != Side::Top && side != Side::Bottom;
  const bool pinY = side != Side::Left && side != Side::Right;
  Vec2 shift{offset.x + relativeOffset.x * a.width, offset.y + relativeOffset.y * a.height};
  m_lastExtra = offsetFor ? offsetFor(a) : Vec2{};
  shift += m_lastExtra;
  // here is read back from the node, so adding shift on a free axis would move the node further at
  // every layout.
  const Vec3 target{pinX ? x + shift.x : here.x, pinY ? y + shift.y : here.y, here.z};
  node()->localPosition = parent ? parent->InverseTransformPoint(rootNode->TransformPoint(target))
                                 : rootNode->TransformPoint(target);

  if (fitWidth > 0 || fitHeight > 0) {
    // The scale is saved once and every fit starts from it; multiplying the current scale instead
    // would shrink the node again at each layout.
    if (!m_haveBaseScale) {
      m_baseScale = node()->localScale;
      m_haveBaseScale = true;
    }
    float s = 1;
    if (fitWidth > 0) s = std::min(s, a.width / fitWidth);
    if (fitHeight > 0) s = std::min(s, a.height / fitHeight);
    // The tighter of the two fits wins: a width of 864 for a fitWidth of 1080 gives 0.8. The floor
    // keeps the scale above zero.
    m_fitScale = std::max(s, 0.01f);
    node()->localScale = {m_baseScale.x * m_fitScale, m_baseScale.y * m_fitScale, m_baseScale.z};
  }
  if (onLayout) onLayout(a);
}

}  // namespace engine
