#pragma once
// Makes a collider hit like its widget: the widget's depth (panel depth counting a thousand)
// and only inside the clip regions of the widget's panels. The widget must live at least as
// long as the collider (normally both sit on one node).
namespace engine {

class UICollider;
class UIWidget;

void BindColliderToWidget(UICollider& collider, const UIWidget& widget);

}  // namespace engine
