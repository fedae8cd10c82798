/*
 * Computes a panel's clip region and tests points against it. The region is kept in the panel's
 * own local space, so a test that climbs the panel chain converts the world point anew for each
 * clipping panel.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/Node.h"

namespace engine {

Rect UIPanel::finalClipRect() const {
  const Vec2 c = clipCenter + clipOffset;
  return {c.x - clipSize.x * 0.5f, c.y - clipSize.y * 0.5f, clipSize.x, clipSize.y};
}

std::array<Vec3, 4> UIPanel::worldClipCorners() const {
  const Rect r = finalClipRect();
  const Mat4 m = node()->localToWorldMatrix();
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMax(), 0}),
          m.MultiplyPoint({r.xMax(), r.y, 0})};
}

UIPanel* UIPanel::parentPanel() const {
  for (Node* n = node()->parent(); n; n = n->parent())
    if (auto* p = n->GetComponent<UIPanel>(); p && p->enabled()) return p;
  return nullptr;
}

bool UIPanel::IsVisible(Vec3 worldPoint) const {
  for (const UIPanel* p = this; p; p = p->parentPanel()) {
    // A panel without clipping is passed over, but the walk goes on because an ancestor may still
    // clip. Points exactly on an edge count as inside.
    if (!p->hasClipping()) continue;
    const Vec3 local = p->node()->InverseTransformPoint(worldPoint);
    const Rect r = p->finalClipRect();
    if (local.x < r.x || local.x > r.xMax() || local.y < r.y || local.y > r.yMax()) return false;
  }
  return true;
}

}  // namespace engine
