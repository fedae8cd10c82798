#pragma once
// Sits on an item inside a scroll view and hands the item's press, drag and wheel to it, so
// that the list can be dragged by any of its items. Without a view set it uses the nearest
// scroll view above it.
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandlers.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Component, public IPressHandler, public IDragHandler, public IScrollHandler {
 public:
  UIScrollView* scrollView = nullptr;

  void OnEnable() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vec2 delta) override;
  void OnScroll(float delta) override;

 private:
  UIScrollView* View();
};

}  // namespace engine
