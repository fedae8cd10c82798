/*
 * Gives a collider callbacks that ask the widget on each call, so later changes of depth or panel
 * count; without a panel nothing is clipped.
 */
#include "platform/ui/UIWidgetCollider.h"

#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace engine {

void BindColliderToWidget(UICollider& collider, const UIWidget& widget) {
  const UIWidget* w = &widget;
  collider.depthSource = [w] { return w->raycastDepth(); };
  collider.clipTest = [w](Vec2 world) {
    const UIPanel* p = w->panel();
    return !p || p->IsVisible({world.x, world.y, 0});
  };
}

}  // namespace engine
