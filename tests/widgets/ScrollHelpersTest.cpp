/*
 * Drives nested scroll views with synthetic touches and checks which one a drag moves. The fixture
 * puts a vertical list inside horizontal pages, with one item whose router picks a view from the
 * gathered movement. Some tests call the router directly; the swipe test sends touches through the
 * camera's queue, one per frame. The last test covers the helper that glides a panel to a position
 * and jumps it back.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/render/Screen.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "widgets/UIDragScrollViewDouble.h"
#include "widgets/UIScrollPanel.h"

using namespace engine;
using namespace firelane;

namespace {

// Pages that scroll sideways, holding a list that scrolls up and down; both larger than
// their 400 x 400 views.
class ScrollHelpers : public testsupport::EngineTest {
 protected:
  // Screen size, root ratio and event queue are set through static calls, so they are put in a
  // known state before the camera exists. The router gets both views inside the build scope,
  // before it closes.
  ScrollHelpers() {
    Screen::SetSize(1080, 1920);
    UIRoot::ResetMultiRatio();
    UICamera::ClearQueue();
    Scene::BuildScope scope(scene());
    root = scene().CreateNode("UI Root");
    root->AddComponent<UIRoot>();
    camera = root->AddComponent<UICamera>();
    pages = View(root, UIScrollView::Movement::Horizontal, {1200, 400});
    list = View(pages->node(), UIScrollView::Movement::Vertical, {400, 1200});
    Node* item = list->node()->AddChild("Item");
    auto* s = item->AddComponent<UISprite>();
    s->SetDimensions(400, 400);
    item->AddComponent<UICollider>();
    router = item->AddComponent<UIDragScrollViewDouble>();
    router->scrollViewHorizontal = pages;
    router->scrollViewVertical = list;
  }
  ~ScrollHelpers() override { engine.ResetScene(); }

  UIScrollView* View(Node* parent, UIScrollView::Movement m, Vec2 content) {
    Node* n = parent->AddChild("View");
    auto* p = n->AddComponent<UIPanel>();
    p->clipping = UIClipping::SoftClip;
    p->clipSize = {400, 400};
    auto* v = n->AddComponent<UIScrollView>();
    v->movement = m;
    auto* back = n->AddChild("Content")->AddComponent<UISprite>();
    back->pivot = Pivot::TopLeft;
    // The view is 400 x 400 around its origin, so (-200, 200) puts the content's top left corner
    // on the view's, and the excess runs off to the right or below.
    back->node()->localPosition = {-200, 200, 0};
    back->SetDimensions(static_cast<int>(content.x), static_cast<int>(content.y));
    return v;
  }
  // Positions are in the root's space and are converted to screen pixels for the event. The Step
  // afterwards delivers each event in a frame of its own.
  void Touch(TouchEvent::Phase phase, Vec2 rootPos) {
    TouchEvent e;
    e.phase = phase;
    e.screen = camera->WorldToScreenPoint(root->TransformPoint({rootPos.x, rootPos.y, 0}));
    UICamera::QueueEvent(e);
    Step();
  }
  // Positions are absolute, so each frame moves by one step. The finger stays down; a caller that
  // needs a release sends Up itself.
  void Swipe(Vec2 step, int moves) {
    Touch(TouchEvent::Phase::Down, {0, 0});
    for (int i = 1; i <= moves; ++i) Touch(TouchEvent::Phase::Move, step * static_cast<float>(i));
  }

  Node* root = nullptr;
  UICamera* camera = nullptr;
  UIScrollView* pages = nullptr;
  UIScrollView* list = nullptr;
  UIDragScrollViewDouble* router = nullptr;
};

// The gathered movement is twice the first drag plus the second, and horizontal wins when it
// exceeds 1.5 times vertical. For (6, 0) then (0, 5) that is 12 against 5 * 1.5 = 7.5, so the
// pages win. A tie stays undecided, and so does a winning direction whose view is not set.
TEST_F(ScrollHelpers, RoutingDecisionTable) {
  struct Case {
    Vec2 first, second;
    bool horizontal, vertical;
    int expected;  // 0: undecided, 1: the pages, 2: the list
    Vec2 gathered;
  } cases[] = {
      {{10, 0}, {10, 0}, true, true, 1, {30, 0}},
      {{6, 0}, {0, 5}, true, true, 1, {12, 5}},  // h 12 > v 7.5
      {{4, 0}, {0, 5}, true, true, 1, {8, 5}},   // h 8 > v 7.5
      {{2, 0}, {0, 5}, true, true, 2, {4, 5}},    // h 4 < v 7.5
      {{3, 2}, {0, 0}, true, true, 0, {6, 4}},                 // h 6 = v 6
      {{10, 0}, {10, 0}, false, true, 0, {30, 0}},             // only a vertical view
  };
  for (const Case& c : cases) {
    router->scrollViewHorizontal = c.horizontal ? pages : nullptr;
    router->scrollViewVertical = c.vertical ? list : nullptr;
    router->OnDrag(c.first);
    EXPECT_EQ(router->chosen(), nullptr);
    router->OnDrag(c.second);
    EXPECT_EQ(router->chosen(), c.expected == 1 ? pages : c.expected == 2 ? list : nullptr) << c.first.x << "," << c.second.y;
    EXPECT_EQ(router->gathered(), c.gathered);
    router->OnPress(false);  // a release resets the routing
    EXPECT_EQ(router->chosen(), nullptr);
    EXPECT_EQ(router->gathered(), (Vec2{}));
  }
  // Undecided, the next drag event decides with its movement added.
  router->OnDrag({3, 2});
  router->OnDrag({0, 0});
  // Gathered is now (6, 8): 6 against 12, so the list wins. Before this it was (6, 4), a tie at 6.
  router->OnDrag({0, 4});
  EXPECT_EQ(router->chosen(), list);
}

TEST_F(ScrollHelpers, ASidewaysSwipeMovesOnlyThePages) {
  Step();
  Swipe({-12, 1}, 12);
  // Decided on the 5th move (the drag began past 40 px on the 4th); the 6th starts the view's
  // own drag smoothly and the pages follow the last six moves, without jumping back to where
  // the touch began.
  EXPECT_NEAR(pages->node()->localPosition.x, -6 * 12, 0.01);
  EXPECT_EQ(list->node()->localPosition.y, 0);
  // The release is at the last move's position, 12 * (-12, 1), so it adds no movement of its own.
  Touch(TouchEvent::Phase::Up, {-144, 12});
  EXPECT_EQ(router->chosen(), nullptr);
  // Lets motion left over from the swipe die down before the resting x is read; otherwise it could
  // pass for movement by the second swipe.
  Step(200);
  // The next touch decides afresh: up and down moves only the list.
  const float pagesX = pages->node()->localPosition.x;
  Swipe({1, 12}, 12);
  EXPECT_GT(list->node()->localPosition.y, 60);
  EXPECT_EQ(pages->node()->localPosition.x, pagesX);
}

TEST_F(ScrollHelpers, MovementErrorsAndTheOlderSettingAreReported) {
  auto* wrong = scene().CreateNode("Wrong")->AddComponent<UIDragScrollViewDouble>();
  (void)wrong;
  {
    Scene::BuildScope scope(scene());
    auto* r = scene().CreateNode("R")->AddComponent<UIDragScrollViewDouble>();
    // The views are swapped on purpose; each message names the movement actually found.
    r->scrollViewHorizontal = list;
    r->scrollViewVertical = pages;
  }
  EXPECT_TRUE(log.Contains("[UIDragScrollViewDouble] scrollViewHorizontal movement error : Vertical"));
  EXPECT_TRUE(log.Contains("[UIDragScrollViewDouble] scrollViewVertical movement error : Horizontal"));
  UIDragScrollViewDouble* old;
  {
    Scene::BuildScope scope(scene());
    old = scene().CreateNode("Old")->AddComponent<UIDragScrollViewDouble>();
    // The older single field is sorted by the view's movement: a vertical list lands in
    // scrollViewVertical, and the old field is emptied.
    old->draggablePanel = list;
  }
  EXPECT_EQ(old->scrollViewVertical, list);
  EXPECT_EQ(old->scrollViewHorizontal, nullptr);
  EXPECT_EQ(old->draggablePanel, nullptr);
}

// The content is 1200 tall in a 400 view, so both targets, 300 and 600, lie within the 800 it can
// scroll. The clip offset moves opposite to the node, which keeps the visible window in place.
TEST_F(ScrollHelpers, ScrollPanelGlidesToARowAndJumpsBack) {
  UIScrollPanel* sp;
  {
    Scene::BuildScope scope(scene());
    sp = root->AddComponent<UIScrollPanel>();
    sp->m_goScrollPanel = list->panel();
    sp->m_goScrollView = list;
  }
  Step();
  sp->Init({0, 300, 0});
  Step();  // waits a frame first
  Step();
  Step(240);
  EXPECT_EQ(list->node()->localPosition.y, 300);
  EXPECT_EQ(sp->panelPosMove(), (Vec3{0, 300, 0}));
  EXPECT_FLOAT_EQ(list->panel()->clipOffset.y, -300);
  // A spring under way is stopped by the jump back.
  sp->Init({0, 600, 0});
  Step(4);
  sp->ResetPosition();
  EXPECT_EQ(list->node()->localPosition.y, 0);
  EXPECT_FALSE(list->node()->GetComponent<SpringPanel>()->enabled());
  // A spring still running would pull the list away from 0 during these frames.
  Step(10);
  EXPECT_EQ(list->node()->localPosition.y, 0);
  EXPECT_FLOAT_EQ(list->panel()->clipOffset.y, 0);
}

}  // namespace
