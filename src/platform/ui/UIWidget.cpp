/*
 * Places a widget's rectangle around its pivot and finds the panel it belongs to, from which its
 * picking depth follows.
 */
#include "platform/ui/UIWidget.h"

#include "platform/core/Node.h"
#include "platform/ui/UIPanel.h"

namespace engine {

Rect UIWidget::localRect() const {
  const Vec2 po = pivotOffset();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // A pivot offset of 0.5, 0.5 on a 100x100 widget puts the left and bottom edges at -50.
  return {-po.x * w, -po.y * h, w, h};
}

std::array<Vec3, 4> UIWidget::worldCorners() const {
  const Rect r = localRect();
  const Mat4 m = node()->localToWorldMatrix();
  return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMax(), 0}),
          m.MultiplyPoint({r.xMax(), r.y, 0})};
}

UIPanel* UIWidget::panel() const {
  for (Node* n = node(); n; n = n->parent())
    if (auto* p = n->GetComponent<UIPanel>(); p && p->enabled()) return p;
  return nullptr;
}

int UIWidget::raycastDepth() const {
  const UIPanel* p = panel();
  // Panel depth 2 and widget depth 5 give 2005.
  return depth + (p ? p->depth * 1000 : 0);
}

void UIWidget::OnFill(UIGeometry&, const UIFillContext&) {}

}  // namespace engine
