/*
 * Forwards a node's press, drag and wheel to a scroll view while this component is active and
 * enabled.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/core/Node.h"
#include "platform/ui/UIScrollView.h"

namespace engine {

UIScrollView* UIDragScrollView::View() {
  // A view once found is kept, even if the node moves; a failed search is repeated at the next
  // event.
  if (!scrollView && node()->parent()) scrollView = node()->parent()->GetComponentInParent<UIScrollView>();
  return scrollView;
}

void UIDragScrollView::OnEnable() { View(); }

void UIDragScrollView::OnPress(bool pressed) {
  if (UIScrollView* v = View(); v && isActiveAndEnabled()) v->Press(pressed);
}

void UIDragScrollView::OnDrag(Vec2) {
  if (UIScrollView* v = View(); v && isActiveAndEnabled()) v->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
  if (UIScrollView* v = View(); v && isActiveAndEnabled()) v->Scroll(delta);
}

}  // namespace engine
