#pragma once
// On an item inside two scroll views at once (horizontal pages holding vertical lists): the
// first drag events of a touch are gathered, then the touch goes to the one view whose
// direction won (vertical movement weighs 1.5 times horizontal), so both never move together.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEventHandlers.h"

namespace engine {
class UIScrollView;
}

namespace firelane {

class UIDragScrollViewDouble : public engine::Component,
                               public engine::IPressHandler,
                               public engine::IDragHandler,
                               public engine::IScrollHandler {
 public:
  engine::UIScrollView* scrollViewHorizontal = nullptr;
  engine::UIScrollView* scrollViewVertical = nullptr;
  engine::UIScrollView* draggablePanel = nullptr;  // older single-view setting
  static inline float m_horizontalDeltaMulti = 1;
  static inline float m_verticalDeltaMulti = 1.5f;
  int dragTickCount = 2;

  engine::UIScrollView* chosen() const { return mScroll; }
  engine::Vec2 gathered() const { return deltaAll; }

  void Awake() override;
  void OnEnable() override;
  void OnPress(bool pressed) override;
  void OnDrag(engine::Vec2 delta) override;
  void OnScroll(float delta) override;

 private:
  int currTickCount = 0;
  engine::Vec2 deltaAll;
  engine::UIScrollView* mScroll = nullptr;
  engine::Node* mTrans = nullptr;
};

}  // namespace firelane
