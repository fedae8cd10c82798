/*
 * Drives UICamera with synthetic touches and checks which node hears what, and in which order. The
 * fixture puts a camera and some colliders into the scene, Touch() queues events, and Step() runs
 * a frame that delivers them. The Listener on a target writes what it heard into the fixture's
 * journal, which the test compares with the expected list. Raycast is tested directly, without the
 * queue. The event queue, the selection, the current touch and the click hooks are static and can
 * outlive a scene, so the tests clear or check them. The last two tests cover UIButton and UIGrid.
 */
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIGrid.h"

using namespace engine;

namespace {

// Writes every event it hears into a journal.
struct Listener : Component, IPressHandler, IDragHandler, IClickHandler, IScrollHandler {
  // Not owned: it points at the fixture's journal, which must outlive the node carrying this
  // component.
  std::vector<std::string>* j;
  explicit Listener(std::vector<std::string>* journal) : j(journal) {}
  std::string Tag() const { return node()->name() + "."; }
  void OnPress(bool p) override { j->push_back(Tag() + (p ? "press" : "release")); }
  void OnDragStart() override { j->push_back(Tag() + "dragStart"); }
  void OnDrag(Vec2 d) override {
    // The casts cut toward zero, so a fraction of a pixel does not show in the journal.
    j->push_back(Tag() + "drag(" + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)) + ")");
  }
  void OnDragEnd() override { j->push_back(Tag() + "dragEnd"); }
  void OnClick() override { j->push_back(Tag() + "click"); }
  void OnScroll(float d) override { j->push_back(Tag() + "scroll" + std::to_string(int(d))); }
};

class UICameraTest : public testsupport::EngineTest {
 protected:
  UICameraTest() {
    // The queue is static, so events left by an earlier test would otherwise be delivered to this
    // one.
    UICamera::ClearQueue();
    Node* cam = scene().CreateNode("UICamera");
    camera = cam->AddComponent<UICamera>();
    camera->screenSize = {1080, 1920};  // one screen pixel per virtual pixel
  }
  // The listeners point into j, so the nodes are dropped here, while the fixture still holds it.
  void TearDown() override { engine.ResetScene(); }

  // A 200x200 target centred at world (x, y).
  Node* Target(const std::string& name, float x, float y, int depth) {
    // The collider reaches 100 units to each side of (x, y), and its depth decides which of two
    // overlapping targets is hit.
    Node* n = scene().CreateNode(name);
    n->localPosition = {x, y, 0};
    auto* c = n->AddComponent<UICollider>();
    c->size = {200, 200};
    c->depth = depth;
    n->AddComponent<Listener>(&j);
    return n;
  }
  // Screen point of a world point.
  Vec2 S(float x, float y) { return camera->WorldToScreenPoint({x, y, 0}); }
  void Touch(TouchEvent::Phase phase, Vec2 screen, bool mouse = false) {
    TouchEvent e;
    e.phase = phase;
    // The mouse goes under id -1 and the finger under id 0.
    e.id = mouse ? -1 : 0;
    e.screen = screen;
    e.mouse = mouse;
    UICamera::QueueEvent(e);
  }

  UICamera* camera = nullptr;
  std::vector<std::string> j;
};

TEST_F(UICameraTest, HitTestPicksTheTopmostColliderAndSkipsClippedOnes) {
  Node* low = Target("low", 0, 0, 1);
  Node* high = Target("high", 50, 0, 5);
  // low spans x -100 to 100 and high spans -50 to 150. Both cover 40, where depth 5 beats 1; only
  // low covers -90.
  EXPECT_EQ(camera->Raycast(S(40, 0)), high);
  EXPECT_EQ(camera->Raycast(S(-90, 0)), low);
  EXPECT_EQ(camera->Raycast(S(400, 400)), nullptr);
  // A clip that hides the right half of the screen takes the top collider out there.
  high->GetComponent<UICollider>()->clipTest = [](Vec2 w) { return w.x < 30; };
  // clipTest receives a world point: 40 is not below 30, so high drops out and the hit falls
  // through to low.
  EXPECT_EQ(camera->Raycast(S(40, 0)), low);
  high->SetActive(false);
  // x = 20 passes the clip, so high would win here if it were active. This checks the inactive
  // node and not the clip again.
  EXPECT_EQ(camera->Raycast(S(20, 0)), low);
}

TEST_F(UICameraTest, PressDragReleaseInOrderWithDeltas) {
  Target("tile", 0, 0, 1);
  Touch(TouchEvent::Phase::Down, S(0, 0));
  Touch(TouchEvent::Phase::Move, S(-30, 0));  // below the 40 px drag threshold
  Touch(TouchEvent::Phase::Move, S(-60, 0));
  Touch(TouchEvent::Phase::Move, S(-70, 5));
  Touch(TouchEvent::Phase::Up, S(-70, 5));
  Step();
  // The first drag carries the whole way from the press, -60, including the 30 pixels held back
  // below the threshold. The next one is relative to it: -70 - -60 = -10. Its y is -5 because
  // screen y grows downwards while world y grows upwards. The drag ends before the release is
  // heard.
  EXPECT_EQ(j, (std::vector<std::string>{"tile.press", "tile.dragStart", "tile.drag(-60,0)", "tile.drag(-10,-5)",
                                         "tile.dragEnd", "tile.release"}));
}

TEST_F(UICameraTest, ClickNeedsAShortMoveAndTheReleaseOverThePressedNode) {
  Target("button", 0, 0, 1);
  Target("other", 400, 0, 1);
  Touch(TouchEvent::Phase::Down, S(0, 0));
  Touch(TouchEvent::Phase::Move, S(20, 0));
  Touch(TouchEvent::Phase::Up, S(20, 0));
  Step();
  // A move of 20 stays below the 40 pixel threshold, so no drag starts. The click comes after the
  // release.
  EXPECT_EQ(j, (std::vector<std::string>{"button.press", "button.release", "button.click"}));
  j.clear();
  // A long drag cancels the click even when the finger comes back.
  Touch(TouchEvent::Phase::Down, S(0, 0));
  Touch(TouchEvent::Phase::Move, S(90, 0));
  // The finger ends where it began, so comparing only the press and release points would give a
  // click. The 90 pixel excursion has to be remembered.
  Touch(TouchEvent::Phase::Move, S(0, 0));
  Touch(TouchEvent::Phase::Up, S(0, 0));
  Step();
  // A click would be written after the release, so the release being last proves that there was
  // none.
  EXPECT_EQ(j.back(), "button.release");
  j.clear();
  // Released over another node: the pressed node hears the release, nobody clicks.
  Touch(TouchEvent::Phase::Down, S(0, 0), true);
  // x = 400 is the centre of "other". The pointer jumps there without a Move event, so no drag is
  // reported, and "other" hears nothing.
  Touch(TouchEvent::Phase::Up, S(400, 0), true);
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"button.press", "button.release"}));
}

TEST_F(UICameraTest, ScrollGoesToTheNodeUnderThePointer) {
  Target("list", 0, 0, 1);
  TouchEvent e;
  e.phase = TouchEvent::Phase::Scroll;
  e.screen = S(0, 0);
  // Negative, to show that the sign reaches the handler along with the amount.
  e.scroll = -2;
  UICamera::QueueEvent(e);
  Step();
  EXPECT_EQ(j, (std::vector<std::string>{"list.scroll-2"}));
}

TEST_F(UICameraTest, PressedNodeDestroyedMidTouchIsForgotten) {
  Node* t = Target("gone", 0, 0, 1);
  Touch(TouchEvent::Phase::Down, S(0, 0));
  // The press has to be delivered before the node is destroyed, so that the camera is holding the
  // node when it goes.
  Step();
  scene().Destroy(t);
  Step();
  Touch(TouchEvent::Phase::Move, S(100, 0));
  Touch(TouchEvent::Phase::Up, S(100, 0));
  Step();  // nothing to notify, nothing dangling
  // No release, drag or click follows the press, although the Up event arrives after the node has
  // gone.
  EXPECT_EQ(j, (std::vector<std::string>{"gone.press"}));
}

// A scene change frees every node: the selection and the polled touch must not point into it.
TEST_F(UICameraTest, SceneChangeForgetsTheSelectionAndTheHeldTouch) {
  Node* next = Target("next", 0, 0, 0);
  Touch(TouchEvent::Phase::Down, S(0, 0));
  Touch(TouchEvent::Phase::Up, S(0, 0));
  Step();
  ASSERT_EQ(UICamera::selectedObject(), next);
  Touch(TouchEvent::Phase::Down, S(0, 0));  // a finger still down when the scene goes
  // Only the Down is delivered, which keeps currentTouch set for the check below.
  Step();
  ASSERT_NE(UICamera::currentTouch, nullptr);

  engine.ResetScene();
  EXPECT_EQ(UICamera::selectedObject(), nullptr);
  EXPECT_EQ(UICamera::currentTouch, nullptr);

  // The first touch on the new scene reaches its node and selects it.
  camera = scene().CreateNode("UICamera")->AddComponent<UICamera>();
  // The old camera went with the old scene. S() converts through this pointer, so it must be
  // replaced before the next Touch().
  camera->screenSize = {1080, 1920};
  j.clear();
  Node* tile = Target("tile", 0, 0, 0);
  Touch(TouchEvent::Phase::Down, S(0, 0));
  Touch(TouchEvent::Phase::Up, S(0, 0));
  Step();
  EXPECT_EQ(UICamera::selectedObject(), tile);
  // The touch held across the scene change has no Up event, yet it adds nothing here and does not
  // block the new press.
  EXPECT_EQ(j, (std::vector<std::string>{"tile.press", "tile.release", "tile.click"}));
}

TEST_F(UICameraTest, ButtonRunsHandlersThenTheToolkitHookUnlessDisabled) {
  Node* b = Target("ok", 0, 0, 1);
  auto* button = b->AddComponent<UIButton>();
  std::vector<std::string> order;
  button->onClick.push_back([&] { order.push_back("handler"); });
  // Hooks belong to UIButton itself and not to one button, so the hook is told which button was
  // clicked.
  const int hook = UIButton::AddClickHook([&](UIButton* which) {
    order.push_back(which == button ? "hook" : "wrong button");
  });
  Touch(TouchEvent::Phase::Down, S(0, 0));
  // The frame between Down and Up is needed to see the held state; with both in one frame the
  // scale would be back at 1 when read.
  Step();
  EXPECT_FLOAT_EQ(b->localScale.x, 0.95f);  // squeezed while held
  Touch(TouchEvent::Phase::Up, S(0, 0));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"handler", "hook"}));
  EXPECT_FLOAT_EQ(b->localScale.x, 1.f);
  button->SetIsEnabled(false);
  Touch(TouchEvent::Phase::Down, S(0, 0));
  Touch(TouchEvent::Phase::Up, S(0, 0));
  Step();
  // Still the two entries of the first click: a disabled button runs neither its handler nor the
  // hook.
  EXPECT_EQ(order.size(), 2u);
  // The hook captures order and button by reference, so it must be gone before this function
  // returns. The checks above are EXPECT and not ASSERT, so a failed one still gets here.
  UIButton::RemoveClickHook(hook);
}

TEST_F(UICameraTest, GridWrapsAfterMaxPerLineAndCentresOnItsPivot) {
  Node* g = scene().CreateNode("grid");
  for (int i = 0; i < 5; ++i) g->AddChild("c" + std::to_string(i));
  g->GetChild(4)->SetActive(false);  // hidden children take no cell
  auto* grid = g->AddComponent<UIGrid>();
  grid->maxPerLine = 2;
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  Step();
  EXPECT_EQ(g->GetChild(0)->localPosition, (Vec3{0, 0, 0}));
  EXPECT_EQ(g->GetChild(1)->localPosition, (Vec3{100, 0, 0}));
  // Children 0 and 1 fill the first line, so child 3 is the second cell of the second: x = 1 *
  // 100, y = -1 * 50.
  EXPECT_EQ(g->GetChild(3)->localPosition, (Vec3{100, -50, 0}));
  // The grid switches itself off once it has laid out its children, so a later change needs
  // SetRepositionNow().
  EXPECT_FALSE(grid->enabled());
  grid->pivot = UIGrid::Pivot::Center;
  grid->SetRepositionNow();
  Step();
  // The four cells span 100 by 50 between their origins, so centring shifts them by (-50, +25). A
  // cell kept for the hidden fifth child would add a third line and make the y shift 50.
  EXPECT_EQ(g->GetChild(0)->localPosition, (Vec3{-50, 25, 0}));
  EXPECT_EQ(g->GetChild(3)->localPosition, (Vec3{50, -25, 0}));
}

}  // namespace
