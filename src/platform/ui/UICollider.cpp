/*
 * Keeps the list of enabled colliders and answers, for each one, how high it ranks and whether a
 * world point hits it. A point is first tested against the rectangle in the node's frame, then
 * against a clip: the collider's own test or its nearest enabled panel.
 */
#include "platform/ui/UICollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace engine {

std::vector<UICollider*>& UICollider::Registry() {
  static std::vector<UICollider*> list;
  return list;
}

const std::vector<UICollider*>& UICollider::active() { return Registry(); }

void UICollider::OnEnable() { Registry().push_back(this); }
void UICollider::OnDisable() { std::erase(Registry(), this); }

namespace {
UIPanel* NearestPanel(const Node* n) {
  for (; n; n = n->parent())
    if (auto* p = n->GetComponent<UIPanel>(); p && p->enabled()) return p;
  return nullptr;
}
}  // namespace

int UICollider::hitDepth() const {
  if (depthSource) return depthSource();
  // A widget on the node wins even with fitWidget off. Without one, depth 5 under a panel of depth
  // 2 gives 2005.
  if (const auto* w = node()->GetComponent<UIWidget>()) return w->raycastDepth();
  const UIPanel* p = NearestPanel(node());
  return depth + (p ? p->depth * 1000 : 0);
}

Rect UICollider::localRect() const {
  if (fitWidget)
    if (const auto* w = node()->GetComponent<UIWidget>()) return w->localRect();
  // A negative size still gives a proper rectangle: center.x 10 with size.x -40 spans -10 to 30.
  const float sw = std::abs(size.x), sh = std::abs(size.y);
  return {center.x - sw * 0.5f, center.y - sh * 0.5f, sw, sh};
}

bool UICollider::ContainsWorld(Vec3 world) const {
  const Vec3 local = node()->InverseTransformPoint(world);
  const Rect r = localRect();
  if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) return false;
  if (clipTest) return clipTest({world.x, world.y});
  const UIPanel* p = NearestPanel(node());
  return !p || p->IsVisible(world);
}

}  // namespace engine
