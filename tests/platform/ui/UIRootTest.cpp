#include "UITestSupport.h"

using namespace engine;

namespace {

struct Shape {
  int w, h;
  // For a screen taller than 9:16 this is (16/9) / (h/w): 1080 x 2400 gives 1.778 / 2.222 = 0.8.
  // The other shapes keep the 1 that the reset leaves.
  float ratio;
  int activeHeight;
  int readsToSettle;  // a change of ratio costs one read before the confirmations start
  float rightEdgeX;   // screen x of design x = +540
};

using MultiRatio = uitest::UITest;

class TallScreen : public uitest::UITest, public ::testing::WithParamInterface<Shape> {};

TEST_P(TallScreen, RatioHeightsAndSettling) {
  const Shape s = GetParam();
  Screen::SetSize(s.w, s.h);
  UIRoot::ResetMultiRatio();
  int reads = 0;
  // The limit of 100 turns a ratio that does not settle into a failed check instead of an endless
  // loop.
  while (!UIRoot::multiRatioSettled() && reads < 100) {
    root->manualHeight();
    ++reads;
  }
  EXPECT_EQ(reads, s.readsToSettle);
  EXPECT_FLOAT_EQ(UIRoot::multiRatio(), s.ratio);
  EXPECT_EQ(root->activeHeight(), s.activeHeight);
  // The limits grow with the ratio's inverse: at 0.8 they are 320 / 0.8 = 400 and 1536 / 0.8 =
  // 1920.
  EXPECT_EQ(root->minimumHeight(), static_cast<int>(320.f / s.ratio));
  EXPECT_EQ(root->maximumHeight(), static_cast<int>(1536.f / s.ratio));

  root->Refresh();
  // On 1536 x 2048 the scale is 2048 / 1920, so 540 becomes 576 and lands at 768 + 576 = 1344,
  // short of the screen's edge.
  EXPECT_NEAR(root->WorldToScreen(rootNode->TransformPoint({540, 0, 0})).x, s.rightEdgeX, 0.01f);
  EXPECT_NEAR(root->WorldToScreen(rootNode->TransformPoint({0, s.activeHeight / 2.f, 0})).y, 0, 0.01f);

  root->ignoreMultiRatio = true;
  // The flag belongs to this root and overrides the shared ratio, even one already settled at 0.8.
  EXPECT_EQ(root->GetMultiRatio(), 1.f);
  EXPECT_EQ(root->manualHeight(), 1920);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TallScreen,
                         ::testing::Values(Shape{1080, 1920, 1.f, 1920, 10, 1080},
                                           Shape{1080, 2400, 0.8f, 2400, 11, 1080},
                                           Shape{1536, 2048, 1.f, 1920, 10, 768 + 540 * 2048.f / 1920}),
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

// At one size the ratio counts its confirmations and settles; any change of size starts it
// again from 1, settled or not, so the ratio is always the one a start at that size finds.
TEST_F(MultiRatio, RatioStartsAgainWheneverTheScreenChangesSize) {
  Screen::SetSize(1080, 2400);
  for (int i = 0; i < 5; ++i) root->manualHeight();
  EXPECT_EQ(UIRoot::multiRatioConfirmations(), 4);
  Screen::SetSize(1080, 1920);  // back to 9:16: the ratio of a start at 1080 x 1920, not 0.8
  EXPECT_EQ(root->manualHeight(), 1920);
  EXPECT_FLOAT_EQ(UIRoot::multiRatio(), 1.f);
  EXPECT_EQ(UIRoot::multiRatioConfirmations(), 1);
  Screen::SetSize(1080, 2160);  // 18:9: a new candidate restarts the count
  root->manualHeight();
  EXPECT_EQ(UIRoot::multiRatioConfirmations(), 0);
  EXPECT_FLOAT_EQ(UIRoot::multiRatio(), 1920.f / 2160.f);
  for (int i = 0; i < 10; ++i) root->manualHeight();
  ASSERT_TRUE(UIRoot::multiRatioSettled());
  root->manualHeight();
  EXPECT_FLOAT_EQ(UIRoot::multiRatio(), 1920.f / 2160.f) << "settled at this size";
  Screen::SetSize(1080, 2400);  // a settled ratio follows a later change too
  EXPECT_EQ(root->manualHeight(), 2400);
  EXPECT_FALSE(UIRoot::multiRatioSettled());
  Screen::SetSize(540, 1200);  // the same shape at another size: the same virtual screen
  EXPECT_EQ(root->manualHeight(), 2400);
}

TEST_F(MultiRatio, FramesReadTheRatioAndSettleIt) {
  Screen::SetSize(1080, 2400);
  // Settling on a changed ratio takes 11 reads, which 12 frames cover.
  Step(12);
  EXPECT_TRUE(UIRoot::multiRatioSettled());
  EXPECT_EQ(root->frameHeight(), 2400);
  EXPECT_FLOAT_EQ(root->WorldToScreen({0, 1200, 0}).y, 0.f);
  EXPECT_FLOAT_EQ(root->ScreenToWorld({1080, 2400}).x, 540.f);
  EXPECT_EQ(rootNode->localScale, Vec3::one());  // world units stay virtual pixels
}

}  // namespace
