// Touches on real widgets under a UI root: hit testing through panels, scroll views, springs
// and text fields.
#include <algorithm>
#include <string>

#include "UITestSupport.h"
#include "platform/core/Input.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/InputScript.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

using namespace engine;

namespace {

class Interaction : public uitest::UITest {
 protected:
  Interaction() {
    UICamera::ClearQueue();
    camera = rootNode->AddComponent<UICamera>();
    camera->SyncWithScreen();
  }

  // A touchable quad: a widget with a collider.
  Node* Touchable(Node* parent, Vec2 pos, int w, int h, int depth = 0) {
    UITexture* t = Quad(parent, Color::white(), depth, pos);
    t->SetDimensions(w, h);
    t->node()->AddComponent<UICollider>();
    return t->node();
  }
  // Screen point of a point in the root's frame (virtual pixels from the screen's centre).
  Vec2 S(float x, float y) { return camera->WorldToScreenPoint(rootNode->TransformPoint({x, y, 0})); }
  void Touch(TouchEvent::Phase phase, Vec2 screen) {
    TouchEvent e;
    e.phase = phase;
    e.screen = screen;
    UICamera::QueueEvent(e);
    Step();
  }
  void Tap(float x, float y) {
    Touch(TouchEvent::Phase::Down, S(x, y));
    Touch(TouchEvent::Phase::Up, S(x, y));
  }

  UICamera* camera = nullptr;
};

TEST_F(Interaction, CollidersTakeTheirWidgetsRectDepthAndPanelClip) {
  Node* back = Panel(rootNode, 0);
  Node* front = Panel(rootNode, 1);
  Node* low = Touchable(back, {0, 0}, 300, 300, 50);  // high widget depth, low panel
  Node* high = Touchable(front, {0, 0}, 100, 100, 0);
  Step();
  EXPECT_EQ(camera->Raycast(S(0, 0)), high);  // panel depth outweighs widget depth
  EXPECT_EQ(camera->Raycast(S(80, 0)), low);  // outside the 100-wide widget
  // The collider follows the widget's pivot and size as they change.
  auto* w = high->GetComponent<UIWidget>();
  w->pivot = Pivot::Left;
  EXPECT_EQ(camera->Raycast(S(80, 0)), high);
  EXPECT_EQ(camera->Raycast(S(-20, 0)), low);
  // A clip region that leaves out the right half hides that part of the front widget only.
  auto* clip = front->GetComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  clip->clipSize = {100, 400};
  EXPECT_EQ(camera->Raycast(S(30, 0)), high);
  EXPECT_EQ(camera->Raycast(S(80, 0)), low);
  // Moving the clip offset moves what is visible.
  clip->clipOffset = {60, 0};
  EXPECT_EQ(camera->Raycast(S(80, 0)), high);
  EXPECT_EQ(camera->Raycast(S(5, 0)), low);
  EXPECT_EQ(camera->Raycast(S(400, 0)), nullptr);
}

// A vertical list: a 400 x 400 view over ten 100-tall rows (content y 200 .. -800).
class ScrollList : public Interaction {
 protected:
  ScrollList() {
    Node* n = rootNode->AddChild("List");
    panel = n->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->clipSize = {400, 400};
    view = n->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    for (int i = 0; i < 10; ++i) {
      Node* row = Touchable(n, {0, 150.f - 100.f * static_cast<float>(i)}, 400, 100);
      row->AddComponent<UIDragScrollView>();
      auto* b = row->AddComponent<UIButton>();
      b->pressedScale = 1;
      b->onClick.push_back([this, i] { clicked.push_back(i); });
    }
    Step();
    view->ResetPosition();
  }
  float y() const { return view->node()->localPosition.y; }
  // Drags the finger from (0, y0) by dy in steps of `step` per frame, then lets go.
  void Drag(float y0, float dy, float step, bool release = true) {
    Touch(TouchEvent::Phase::Down, S(0, y0));
    const int n = static_cast<int>(std::abs(dy / step));
    for (int i = 1; i <= n; ++i) Touch(TouchEvent::Phase::Move, S(0, y0 + (dy > 0 ? step : -step) * static_cast<float>(i)));
    if (release) Touch(TouchEvent::Phase::Up, S(0, y0 + dy));
  }

  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollList, ResetShowsTheTopAndADragMovesTheContentWithTheFinger) {
  EXPECT_EQ(y(), 0);
  EXPECT_EQ(view->ConstrainOffset().magnitude(), 0);
  Drag(10, 250, 10, false);
  const float dragged = y();
  EXPECT_GT(dragged, 190);
  EXPECT_LE(dragged, 250);
  // The clip region stays where it is on screen.
  EXPECT_FLOAT_EQ(panel->clipOffset.y, -dragged);
  Touch(TouchEvent::Phase::Up, S(0, 260));
  EXPECT_TRUE(clicked.empty());  // the long drag cancelled the row's click
  Step(120);  // let it coast to a stop
  Tap(0, -150);
  // Row i lies at 150 - 100 i + y: the tap reaches the row that scrolled under it.
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], static_cast<int>((350 + y()) / 100));
}

TEST_F(ScrollList, PullingPastTheTopMovesHalfAsFarAndSpringsBack) {
  Drag(10, -200, 10, false);  // finger down: the list would leave its top
  const float pulled = y();
  EXPECT_LT(pulled, -40);
  EXPECT_GT(pulled, -120);  // far less than the finger's 160 after the threshold
  Touch(TouchEvent::Phase::Up, S(0, -190));
  auto* spring = view->node()->GetComponent<SpringPanel>();
  ASSERT_NE(spring, nullptr);
  EXPECT_TRUE(spring->enabled());
  EXPECT_EQ(spring->target.y, 0);
  Step(120);
  // The spring lands on whole units; the last of the momentum may leave a fraction of one.
  EXPECT_NEAR(y(), 0, 0.35);
  EXPECT_FALSE(spring->enabled());
  EXPECT_LT(view->ConstrainOffset().magnitude(), 0.5f);
}

TEST_F(ScrollList, FlungPastTheBottomItCoastsOutAndSpringsBackInside) {
  Drag(-150, 560, 70);  // fast, towards the bottom end at y = 600
  float furthest = y();
  for (int i = 0; i < 240; ++i) {
    Step();
    furthest = std::max(furthest, y());
  }
  EXPECT_GT(furthest, 601);  // the momentum carried it past the end
  EXPECT_NEAR(y(), 600, 0.35);  // and the spring put the last row at the view's bottom
  EXPECT_LT(view->ConstrainOffset().magnitude(), 0.5f);
  EXPECT_LT(view->currentMomentum().magnitude(), 0.1f);
}

TEST_F(ScrollList, MomentumCoastsAndTheWheelScrolls) {
  Drag(-150, 300, 50);
  const float released = y();
  Step(60);
  EXPECT_GT(y(), released + 20);  // kept going after the finger let go
  EXPECT_LE(y(), 600);
  const float before = y();
  TouchEvent wheel;
  wheel.phase = TouchEvent::Phase::Scroll;
  wheel.screen = S(0, 0);
  wheel.scroll = 1;  // wheel up: towards the top of the list
  UICamera::QueueEvent(wheel);
  Step(60);
  EXPECT_LT(y(), before - 5);
}

TEST_F(ScrollList, MovementLocksTheAxesADragMoves) {
  struct Case {
    UIScrollView::Movement movement;
    bool x, y;
  } cases[] = {{UIScrollView::Movement::Horizontal, true, false},
               {UIScrollView::Movement::Vertical, false, true},
               {UIScrollView::Movement::Unrestricted, true, true}};
  for (const Case& c : cases) {
    view->movement = c.movement;
    view->MoveRelative(-view->node()->localPosition);
    Touch(TouchEvent::Phase::Down, S(10, 10));
    for (int i = 1; i <= 8; ++i) Touch(TouchEvent::Phase::Move, S(10 + 12.f * i, 10 + 12.f * i));
    const Vec3 p = view->node()->localPosition;
    EXPECT_EQ(p.x != 0, c.x) << MovementName(c.movement);
    EXPECT_EQ(p.y != 0, c.y) << MovementName(c.movement);
    Touch(TouchEvent::Phase::Up, S(106, 106));
    Step(200);
  }
}

TEST_F(ScrollList, MoveRelativeKeepsTheClipAndRestrictJumpsBackInstantly) {
  view->MoveRelative({0, -80, 0});
  EXPECT_EQ(y(), -80);
  EXPECT_EQ(panel->clipOffset.y, 80);
  EXPECT_TRUE(view->RestrictWithinBounds(true));
  EXPECT_EQ(y(), 0);
  EXPECT_FALSE(view->RestrictWithinBounds(true));
  // Horizontal movement is locked out for a vertical list.
  view->MoveRelative({30, 0, 0});
  EXPECT_FALSE(view->RestrictWithinBounds(true, false, true));
}

TEST(ScrollMath, ConstrainKeepsSmallContentInsideAndLargeContentCovering) {
  // Small content to the left of the area comes inside.
  EXPECT_EQ(ConstrainRect({-120, 0}, {-80, 10}, {-100, -100}, {100, 100}), (Vec2{20, 0}));
  // Content larger than the area may not leave a gap at either end.
  EXPECT_EQ(ConstrainRect({-150, -500}, {150, 100}, {-100, -100}, {100, 100}), (Vec2{0, 0}));
  EXPECT_EQ(ConstrainRect({-150, -500}, {150, -50}, {-100, -100}, {100, 100}), (Vec2{0, 150}));
  // Dampening over one 1/60 s frame at strength 9: 17 steps of 0.991.
  Vec3 v{1, 0, 0};
  const Vec3 moved = SpringDampen(v, 9, 1.f / 60.f);
  EXPECT_NEAR(v.x, std::pow(0.991f, 17.f), 1e-5);
  EXPECT_NEAR(moved.x, (std::pow(0.991f, 17.f) - 1) / std::log(0.991f) * 0.06f, 1e-5);
}

TEST_F(Interaction, SpringPanelGlidesToItsTargetAndFinishesOnce) {
  Node* n = rootNode->AddChild("Spring");
  auto* p = n->AddComponent<UIPanel>();
  int finished = 0;
  SpringPanel* sp = SpringPanel::Begin(n, {0, 300, 0}, 35);
  sp->onFinished = [&] {
    ++finished;
    EXPECT_EQ(SpringPanel::current, sp);
  };
  Step();
  // 17 one-millisecond steps of 3.5 %.
  EXPECT_NEAR(n->localPosition.y, 300 * (1 - std::pow(0.965f, 17.f)), 0.05);
  EXPECT_NEAR(p->clipOffset.y, -n->localPosition.y, 1e-4);
  Step(120);
  EXPECT_EQ(n->localPosition.y, 300);
  EXPECT_FLOAT_EQ(p->clipOffset.y, -300);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(sp->enabled());
  // Begin again re-aims the same spring and drops the old callback.
  EXPECT_EQ(SpringPanel::Begin(n, {0, 0, 0}, 35), sp);
  Step(120);
  EXPECT_EQ(n->localPosition.y, 0);
  EXPECT_EQ(finished, 1);
}

// Records whether the scene saw a key in its update.
struct KeyProbe : Component {
  std::vector<std::string> seen;
  void Update() override {
    if (Input::GetKeyDown(Key::A)) seen.push_back("a");
    if (Input::GetKeyDown(Key::Return)) seen.push_back("return");
  }
};

class TextField : public Interaction {
 protected:
  TextField() {
    SettingsStore::SetCurrent(&store);
    store.SetString("PlayerName", "Ann");
  }
  ~TextField() override { SettingsStore::SetCurrent(nullptr); }
  UIInput* Field(Vec2 pos, const std::string& savedAs) {
    Node* n = Touchable(rootNode, pos, 400, 80);
    auto* in = n->AddComponent<UIInput>();
    in->label = n->AddChild("Label")->AddComponent<UILabel>();
    in->defaultText = "Your name";
    in->savedAs = savedAs;
    return in;
  }
  MemorySettingsStore store;
};

TEST_F(TextField, FocusTypingSubmitAndTheSavedValue) {
  UIInput* name = Field({0, 200}, "PlayerName");
  UIInput* other = Field({0, -200}, "");
  auto* probe = rootNode->AddComponent<KeyProbe>();
  std::vector<std::string> submitted;
  name->onSubmit.push_back([&] { submitted.push_back(UIInput::current->value()); });
  Step();
  EXPECT_EQ(name->value(), "Ann");  // loaded from the store
  EXPECT_EQ(name->label->text, "Ann");
  EXPECT_EQ(other->label->text, "Your name");  // empty and unfocused
  EXPECT_EQ(other->label->color, other->defaultColor);

  Tap(0, 200);
  ASSERT_TRUE(name->isSelected());
  EXPECT_TRUE(Input::keysCaptured());
  Input::QueueText("a\xC3\xA9");  // "aé"
  Input::QueueKeyDown(Key::A);
  Step();
  EXPECT_EQ(name->value(), "Ann" "a\xC3\xA9");
  EXPECT_EQ(name->label->text, "Anna\xC3\xA9|");
  Input::QueueKeyDown(Key::Backspace);
  Step();
  EXPECT_EQ(name->value(), "Anna");  // the whole two-byte character went
  EXPECT_EQ(store.GetString("PlayerName"), "Ann");  // typing alone does not save

  Input::QueueKeyDown(Key::Return);
  Step();
  EXPECT_EQ(submitted, (std::vector<std::string>{"Anna"}));
  EXPECT_FALSE(name->isSelected());
  EXPECT_EQ(store.GetString("PlayerName"), "Anna");
  EXPECT_EQ(store.saveCount(), 1);
  EXPECT_TRUE(probe->seen.empty());  // neither the typed A nor the submitting Return leaked
  EXPECT_EQ(name->label->text, "Anna");

  Input::QueueKeyDown(Key::A);
  Step();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"a"}));  // released after the frame
}

TEST_F(TextField, PressElsewhereUnfocusesAndEmptyingDeletesTheKey) {
  UIInput* name = Field({0, 200}, "PlayerName");
  UIInput* other = Field({0, -200}, "");
  other->characterLimit = 3;
  Step();
  Tap(0, -200);
  EXPECT_TRUE(other->isSelected());
  EXPECT_EQ(other->label->text, "|");
  Input::QueueText("abcdef");
  Step();
  EXPECT_EQ(other->value(), "abc");
  Tap(0, 200);  // straight to the other field
  EXPECT_FALSE(other->isSelected());
  EXPECT_TRUE(name->isSelected());
  Tap(450, 0);  // nothing there
  EXPECT_EQ(UIInput::selection, nullptr);
  EXPECT_FALSE(Input::keysCaptured());
  name->SetValue("");
  EXPECT_FALSE(store.HasKey("PlayerName"));
  EXPECT_EQ(name->label->text, "Your name");
}

TEST_F(TextField, AScriptTapsTypesAndSubmits) {
  store.DeleteKey("PlayerName");
  UIInput* name = Field({0, 200}, "PlayerName");
  auto* probe = rootNode->AddComponent<KeyProbe>();
  const ParsedScript script = ParseInputScript(
      "tap 540 760\n"  // the field: 200 above the centre of the 1080 x 1920 design
      "type \"Boby\"\n"
      "key backspace\n"
      "key escape\n"  // gives the focus up without submitting
      "tap 540 760\n"
      "type \"b\"\n"
      "key return\n"
      "key a\n");
  ASSERT_TRUE(script.errors.empty());
  auto* player = rootNode->AddChild("Player")->AddComponent<ScriptPlayer>();
  player->commands = script.commands;
  for (int i = 0; i < 40 && !player->finished(); ++i) Step();
  ASSERT_TRUE(player->finished());
  EXPECT_EQ(name->value(), "Bobb");
  EXPECT_EQ(store.GetString("PlayerName"), "Bobb");
  EXPECT_EQ(store.saveCount(), 1);  // the escape did not submit
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"a"}));  // only the key pressed after the field let go
}

}  // namespace
