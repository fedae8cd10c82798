#include "platform/ui/UIAnchor.h"

#include "platform/core/Node.h"
#include "platform/render/Screen.h"
#include "platform/services/SafeArea.h"
#include "platform/ui/UIRoot.h"

namespace engine {

VirtualScreen VirtualScreen::Of(UIRoot* root) {
  VirtualScreen v;
  const float sw = static_cast<float>(Screen::width), sh = static_cast<float>(Screen::height);
  const float h = root ? static_cast<float>(root->frameHeight()) : static_cast<float>(UIRoot::DesignHeight);
  v.size = {sh > 0 ? h * sw / sh : h, h};
  if (const SafeArea* area = SafeArea::current(); area && sh > 0) {
    const Rect r = area->safeArea();  // screen pixels, origin bottom-left
    const float k = h / sh;
    if (r.width > 0 && r.height > 0) {
      v.insetLeft = r.x * k;
      v.insetBottom = r.y * k;
      v.insetRight = (sw - r.xMax()) * k;
      v.insetTop = (sh - r.yMax()) * k;
    }
  }
  return v;
}

UIRoot* UIAnchor::Root() {
  if (!m_root) m_root = node()->GetComponentInParent<UIRoot>();
  return m_root;
}

void UIAnchor::LateUpdate() {
  if (!m_applied || VirtualScreen::Of(Root()) != m_last) Apply();
}

void UIAnchor::Apply() {
  UIRoot* root = Root();
  const VirtualScreen v = VirtualScreen::Of(root);
  m_last = v;
  m_applied = true;
  float left = -v.size.x / 2, right = v.size.x / 2, bottom = -v.size.y / 2, top = v.size.y / 2;
  if (insideSafeArea) {
    left += v.insetLeft;
    right -= v.insetRight;
    bottom += v.insetBottom;
    top -= v.insetTop;
  }
  const float cx = (left + right) / 2, cy = (bottom + top) / 2;
  Vec2 p{cx, cy};
  switch (side) {
    case Side::Center: break;
    case Side::Top: p = {cx, top}; break;
    case Side::Bottom: p = {cx, bottom}; break;
    case Side::Left: p = {left, cy}; break;
    case Side::Right: p = {right, cy}; break;
    case Side::TopLeft: p = {left, top}; break;
    case Side::TopRight: p = {right, top}; break;
    case Side::BottomLeft: p = {left, bottom}; break;
    case Side::BottomRight: p = {right, bottom}; break;
  }
  p = p + offset;
  // The point is in the root's frame; the node's parent may sit anywhere below it.
  Node* rootNode = root ? root->node() : nullptr;
  const Vec3 world = rootNode ? rootNode->TransformPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
  Node* parent = node()->parent();
  const Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
  node()->localPosition = {local.x, local.y, node()->localPosition.z};
}

}  // namespace engine
