// Anchors pin nodes to the virtual screen's edges inside the safe area and follow a resize.
#include "UITestSupport.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/ui/UIAnchor.h"

using namespace engine;

namespace {

// Fixture for anchored nodes. Tests set the screen size first, pin nodes and then step, since the
// position is worked out during a step rather than in Pin.
class Anchor : public uitest::UITest {
 protected:
  // A test may install a safe area that is a local of its body, so the pointer must not carry over
  // into the next test.
  ~Anchor() override { SafeArea::SetCurrent(nullptr); }
  UIAnchor* Pin(UIAnchor::Side side, Vec2 offset = {}, Node* parent = nullptr) {
    Node* n = (parent ? parent : rootNode)->AddChild("pinned");
    auto* a = n->AddComponent<UIAnchor>();
    a->side = side;
    a->offset = offset;
    return a;
  }
  // Reads the world position, because a local one would depend on the parent's offset and scale.
  static Vec3 At(const UIAnchor* a) { return a->node()->position(); }
};

struct Case {
  int w, h;
  UIAnchor::Side side;
  Vec2 expected;  // world position with offset (10, -20), the node starting at (7, 9)
};

class AnchorShapes : public Anchor, public ::testing::WithParamInterface<Case> {};

TEST_P(AnchorShapes, PinsToTheVirtualScreensEdges) {
  const Case c = GetParam();
  Screen::SetSize(c.w, c.h);
  UIRoot::ResetMultiRatio();
  UIAnchor* a = Pin(c.side, {10, -20});
  // An axis the side does not pin keeps this start value and ignores the offset. Right on 1536 x
  // 2048 gives x = 720 + 10 = 730 while y stays 9; Center pins both axes.
  a->node()->localPosition = {7, 9, 0};
  Step(2);
  EXPECT_NEAR(At(a).x, c.expected.x, 0.5f);
  EXPECT_NEAR(At(a).y, c.expected.y, 0.5f);
}

using S = UIAnchor::Side;
// 1080 x 2400 shows 1080 x 2400 virtual pixels, 1536 x 2048 shows 1440 x 1920.
INSTANTIATE_TEST_SUITE_P(Table, AnchorShapes,
                         ::testing::Values(Case{1080, 1920, S::Top, {7, 940}}, Case{1080, 2400, S::Top, {7, 1180}},
                                           Case{1080, 2400, S::Bottom, {7, -1220}},
                                           Case{1536, 2048, S::Right, {730, 9}}, Case{1536, 2048, S::Left, {-710, 9}},
                                           Case{1536, 2048, S::TopLeft, {-710, 940}},
                                           Case{1080, 2400, S::BottomRight, {550, -1220}},
                                           Case{1080, 2400, S::Center, {10, -20}}));

TEST_F(Anchor, StaysInsideTheSafeAreaAndFollowsItsChange) {
  Screen::SetSize(1080, 2400);
  UIRoot::ResetMultiRatio();
  FakeSafeArea safe(1080, 2400);
  // The area is measured from the bottom of the screen, so a smaller height cuts off the top. One
  // screen pixel is one virtual pixel here, which puts the top edge at 1200 - 120 = 1080.
  safe.area = {0, 0, 1080, 2400 - 120};  // a notch of 120 px at the top
  SafeArea::SetCurrent(&safe);
  UIAnchor* top = Pin(S::Top);
  UIAnchor* free = Pin(S::Top);
  free->insideSafeArea = false;
  Step(2);
  EXPECT_NEAR(At(top).y, 1200 - 120, 0.5f);
  EXPECT_NEAR(At(free).y, 1200, 0.5f);
  // Only the field is changed and nothing is told about it, so the anchor has to notice during its
  // next step. The area now runs from 60 to 2400, and its top is the screen's top again.
  safe.area = {0, 60, 1080, 2400 - 60};  // now a bar at the bottom instead
  Step(1);
  EXPECT_NEAR(At(top).y, 1200, 0.5f);
  // A setting that lies outside the screen is cut to it.
  safe.area = {-100, -100, 5000, 5000};
  Step(1);
  EXPECT_NEAR(At(top).y, 1200, 0.5f);
}

TEST_F(Anchor, LaysOutAgainWhenTheWindowIsResized) {
  Screen::SetSize(1080, 1920);
  UIRoot::ResetMultiRatio();
  UIAnchor* right = Pin(S::Right, {-40, 0});
  Rect seen{};
  int layouts = 0;
  right->onLayout = [&](const Rect& r) {
    seen = r;
    ++layouts;
  };
  Step(12);  // the tall-screen ratio settles at 1
  EXPECT_NEAR(At(right).x, 500, 0.5f);
  const int before = layouts;
  Step(3);
  EXPECT_EQ(layouts, before) << "no change, no layout";
  Screen::SetSize(1620, 1920);  // a wider window: 1620 virtual pixels wide
  Step(1);
  EXPECT_NEAR(At(right).x, 770, 0.5f);
  EXPECT_NEAR(seen.width, 1620, 0.5f);
  EXPECT_NEAR(seen.height, 1920, 0.5f);
  EXPECT_NEAR(seen.x, -810, 0.5f);
  Screen::SetSize(720, 1920);  // narrower and taller than 9:16: still 1080 wide, and taller
  Step(1);
  EXPECT_NEAR(At(right).x, 500, 0.5f);
  EXPECT_NEAR(seen.height, 2880, 0.5f);
}

TEST_F(Anchor, FitScalesDownToTheAreaButNeverUp) {
  Screen::SetSize(1080, 1920);
  UIRoot::ResetMultiRatio();
  root->ignoreMultiRatio = true;  // so a narrower window is narrower in virtual pixels too
  UIAnchor* board = Pin(S::Center);
  board->node()->localScale = {2, 2, 1};
  board->fitWidth = 1080;
  Step(12);
  EXPECT_FLOAT_EQ(board->fitScale(), 1.f);
  EXPECT_FLOAT_EQ(board->node()->localScale.x, 2.f);
  Screen::SetSize(810, 1920);  // 810 virtual px wide
  Step(1);
  EXPECT_FLOAT_EQ(board->fitScale(), 0.75f);
  EXPECT_FLOAT_EQ(board->node()->localScale.x, 1.5f) << "scaled from the node's own scale, not compounded";
  Screen::SetSize(1620, 1920);
  Step(1);
  EXPECT_FLOAT_EQ(board->node()->localScale.x, 2.f);
}

TEST_F(Anchor, PinsInTheRootsSpaceUnderAMovedParent) {
  Screen::SetSize(1080, 1920);
  UIRoot::ResetMultiRatio();
  Node* group = rootNode->AddChild("group");
  group->localPosition = {100, 50, 0};
  group->localScale = {2, 2, 1};
  // The parent's transform has to be undone: to land at (-510, -930) in the world, the node needs
  // the local position (-305, -490), as (-510 - 100) / 2 = -305. The offset of 30 is not doubled
  // by the parent's scale.
  UIAnchor* a = Pin(S::BottomLeft, {30, 30}, group);
  Step(2);
  EXPECT_NEAR(At(a).x, -540 + 30, 0.5f);
  EXPECT_NEAR(At(a).y, -960 + 30, 0.5f);
}

}  // namespace
