/*
 * Routes a touch to one of two scroll views. OnEnable settles which views exist, OnDrag gathers
 * movement until it can set mScroll, and later drags go straight to that view. Releasing the touch
 * clears the choice and the sums for the next one.
 */
#include "widgets/UIDragScrollViewDouble.h"

#include <cmath>

#include "common/Debug.h"
#include "platform/core/Node.h"
#include "platform/ui/UIScrollView.h"

using namespace engine;

namespace firelane {

void UIDragScrollViewDouble::Awake() {
  if (scrollViewHorizontal && !scrollViewHorizontal->canMoveHorizontally())
    Debug::LogError(std::string("[UIDragScrollViewDouble] scrollViewHorizontal movement error : ") +
                    MovementName(scrollViewHorizontal->movement));
  if (scrollViewVertical && !scrollViewVertical->canMoveVertically())
    Debug::LogError(std::string("[UIDragScrollViewDouble] scrollViewVertical movement error : ") +
                    MovementName(scrollViewVertical->movement));
}

void UIDragScrollViewDouble::OnEnable() {
  mTrans = node();
  if (!scrollViewHorizontal && !scrollViewVertical && draggablePanel) {
    if (draggablePanel->canMoveHorizontally())
      scrollViewHorizontal = draggablePanel;
    else if (draggablePanel->canMoveVertically())
      scrollViewVertical = draggablePanel;
    else
      Debug::LogError("[UIDragScrollViewDouble] draggablePanel Cannot forward to scrollview!!");
  }
  // The older setting is consumed here, so enabling again keeps the views already settled.
  draggablePanel = nullptr;
}

void UIDragScrollViewDouble::OnPress(bool pressed) {
  // The press itself isn't forwarded: a view gets Press(true) once chosen, and only that view gets
  // the release.
  if (pressed) return;
  if (mScroll) mScroll->Press(false);
  mScroll = nullptr;
  currTickCount = 0;
  deltaAll = {};
}

void UIDragScrollViewDouble::OnDrag(Vec2 delta) {
  if (mScroll) {
    if (node()->activeInHierarchy()) mScroll->Drag();
    return;
  }
  ++currTickCount;
  deltaAll += delta;
  // The first events count twice: a touch's opening movement says most about its direction.
  if (currTickCount < dragTickCount) {
    deltaAll += delta;
    return;
  }
  // With the default settings, events (3, 1) and (1, 2) sum to (7, 4), the first counted twice; h
  // is 7 and v is 6, so horizontal wins.
  const float h = std::abs(deltaAll.x * m_horizontalDeltaMulti);
  const float v = std::abs(deltaAll.y * m_verticalDeltaMulti);
  if (h > v && scrollViewHorizontal)
    mScroll = scrollViewHorizontal;
  else if (h < v && scrollViewVertical)
    mScroll = scrollViewVertical;
  // A tie, or a winning direction without a view, leaves mScroll null, and the next event is added
  // and compared again.
  if (mScroll) mScroll->Press(true);
}

void UIDragScrollViewDouble::OnScroll(float delta) {
  if (mScroll && node()->activeInHierarchy()) mScroll->Scroll(delta);
}

}  // namespace firelane
