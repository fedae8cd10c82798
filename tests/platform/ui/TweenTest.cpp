#include <limits>

#include "TestSupport.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"

using namespace engine;

namespace {

class Tweens : public testsupport::EngineTest {
 protected:
  // A position tween on x from 0 to 100 over one second, built before it wakes.
  TweenPosition* MakeTween(float delay, UITweener::Style style, bool ignoreTimeScale = true) {
    Node* n = scene().CreateNode("t");
    // The scope stays open until the return, so the tween wakes only after all its fields are set.
    Scene::BuildScope build(scene());
    auto* t = n->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = 1;
    t->delay = delay;
    t->style = style;
    t->ignoreTimeScale = ignoreTimeScale;
    return t;
  }
  float X(TweenPosition* t) { return t->node()->localPosition.x; }
};

struct Case {
  const char* name;
  float delay;
  UITweener::Style style;
  int frames;         // at 0.1 s each
  float expectX;
  bool expectEnabled;
};

TEST_F(Tweens, FactorOverTimeForEachStyleAndDelay) {
  // Thirteen frames bring the factor to 1.3: looping wraps it to 0.3 and ping-pong folds it back
  // to 0.7. With the 0.45 s delay and ten frames, those at 0.5 to 1.0 s count, six in all, which
  // gives 60.
  const Case cases[] = {
      {"once, halfway", 0, UITweener::Style::Once, 5, 50, true},
      {"once, finished and clamped", 0, UITweener::Style::Once, 15, 100, false},
      {"delay holds the value untouched", 0.45f, UITweener::Style::Once, 4, -7, true},
      // The first frame past the delay advances by that whole frame's step.
      {"after the delay", 0.45f, UITweener::Style::Once, 10, 60, true},
      {"loop wraps", 0, UITweener::Style::Loop, 13, 30, true},
      {"ping-pong comes back", 0, UITweener::Style::PingPong, 13, 70, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.ResetScene();
    auto* t = MakeTween(c.delay, c.style);
    // A position outside the tween's range, so a value left alone can be told from a sampled start
    // of 0.
    t->node()->localPosition = {-7, 0, 0};
    Step(1, 0.f);  // Start: the first tick only records the start time
    Step(c.frames, 0.1f);
    EXPECT_NEAR(X(t), c.expectX, 0.05f);
    EXPECT_EQ(t->enabled(), c.expectEnabled);
  }
}

TEST_F(Tweens, TimeScaleIsIgnoredOnlyWhenAsked) {
  // Four frames of 0.1 s are 0.4 s of real time but 0.2 s of scaled time, hence 40 and 20.
  Time::timeScale = 0.5f;
  auto* real = MakeTween(0, UITweener::Style::Once, true);
  auto* game = MakeTween(0, UITweener::Style::Once, false);
  Step(1, 0.f);
  Step(4, 0.1f);
  EXPECT_NEAR(X(real), 40, 0.05f);
  EXPECT_NEAR(X(game), 20, 0.05f);
}

TEST_F(Tweens, FinishedOneShotReplaysOnlyAfterResetToBeginning) {
  auto* t = MakeTween(0, UITweener::Style::Once);
  int finished = 0;
  t->AddOnFinished([&] {
    ++finished;
    EXPECT_EQ(UITweener::current, t);
  });
  Step(1, 0.f);
  // Two frames more than the duration needs, which also shows that the callback does not repeat
  // once the tween is done.
  Step(12, 0.1f);
  EXPECT_EQ(finished, 1);
  t->PlayForward();  // a finished one-shot finishes again on its next step
  Step(1, 0.1f);
  EXPECT_EQ(finished, 2);
  EXPECT_NEAR(X(t), 100, 0.01f);
  // Applies the start value at once; the next check reads 0 without a step in between.
  t->ResetToBeginning();
  EXPECT_NEAR(X(t), 0, 0.01f);
  t->PlayForward();
  // No zero-length step is needed here: all five frames count, giving half the way.
  Step(5, 0.1f);
  EXPECT_NEAR(X(t), 50, 0.05f);
  EXPECT_TRUE(t->enabled());
}

TEST_F(Tweens, PlayReverseRunsBackAndResetForTweenControllerKeepsTheNegativeRate) {
  auto* t = MakeTween(0, UITweener::Style::Once);
  Step(1, 0.f);
  Step(12, 0.1f);  // finished at 100
  t->PlayReverse();
  Step(3, 0.1f);
  EXPECT_NEAR(X(t), 70, 0.05f);
  EXPECT_LT(t->amountPerDelta(), 0);
  t->SetEnabled(false);
  // Neither end of the tween gives 55, so finding it unchanged shows that the reset sampled
  // nothing.
  t->node()->localPosition.x = 55;
  t->ResetForTweenController();
  EXPECT_FLOAT_EQ(t->tweenFactor(), 1.f);  // negative rate: rewound to the end it starts from
  EXPECT_FALSE(t->started());
  EXPECT_NEAR(X(t), 55, 0.01f);  // and no value applied
}

TEST_F(Tweens, DelayCountsAgainAfterBeingDisabled) {
  auto* t = MakeTween(0.25f, UITweener::Style::Loop);
  Step(1, 0.f);
  Step(5, 0.1f);  // frames at 0.3, 0.4 and 0.5 s are past the delay
  EXPECT_NEAR(X(t), 30, 0.05f);
  t->SetEnabled(false);
  t->SetEnabled(true);
  Step(2, 0.1f);  // the first tick records the start; the delay runs again
  EXPECT_NEAR(X(t), 30, 0.05f);
  // Disabling kept the factor at 0.3. Counted from the tick that recorded the new start, these
  // frames fall at 0.2, 0.3, 0.4 and 0.5 s; three are past the 0.25 s delay and add 30.
  Step(4, 0.1f);
  EXPECT_NEAR(X(t), 60, 0.05f);
}

// A one-shot waiting out its delay asks for no frames, only for one when the delay ends (half
// as soon at double speed); then it asks for the display's rate.
TEST_F(Tweens, ADelayedMoveAsksForNoFramesUntilItStarts) {
  auto* t = MakeTween(0.45f, UITweener::Style::Once, false);
  Time::timeScale = 2;
  Step(1, 0.f);
  Step(1, 0.1f);
  EXPECT_EQ(FrameActivity::demand(), FrameDemand::Idle);
  EXPECT_NEAR(FrameActivity::frameDueIn(), (0.45 - 0.2) / 2, 1e-4);
  Step(2, 0.1f);
  EXPECT_EQ(FrameActivity::demand(), FrameDemand::Full);
  EXPECT_EQ(FrameActivity::frameDueIn(), std::numeric_limits<double>::infinity());
  EXPECT_GT(X(t), 0.f);
  Time::timeScale = 1;
}

TEST_F(Tweens, BeginTweensFromTheCurrentValueAndZeroDurationJumps) {
  Node* n = scene().CreateNode("n");
  n->localScale = {2, 2, 2};
  auto* s = TweenScale::Begin(n, 1.f, {4, 4, 4});
  EXPECT_EQ(s->from, (Vec3{2, 2, 2}));
  Step(1, 0.f);
  Step(5, 0.1f);
  EXPECT_NEAR(n->localScale.x, 3, 0.01f);
  // With no duration the end value is applied inside Begin and the tween is already disabled when
  // it returns, so no step follows.
  auto* r = TweenRotation::Begin(n, 0.f, {0, 0, 90});
  EXPECT_NEAR(n->localEulerAngles.z, 90, 0.01f);
  EXPECT_FALSE(r->enabled());
}

TEST_F(Tweens, EasingCurvesMeetTheEnds) {
  for (auto m : {UITweener::Method::Linear, UITweener::Method::EaseIn, UITweener::Method::EaseOut,
                 UITweener::Method::EaseInOut, UITweener::Method::BounceIn, UITweener::Method::BounceOut}) {
    engine.ResetScene();
    auto* t = MakeTween(0, UITweener::Style::Once);
    t->method = m;
    // Sampling directly takes time out of the test: only the easing curve decides the value.
    t->Sample(0, false);
    EXPECT_NEAR(X(t), 0, 0.5f);
    t->Sample(1, false);
    EXPECT_NEAR(X(t), 100, 0.5f);
  }
  auto* t = MakeTween(0, UITweener::Style::Once);
  t->method = UITweener::Method::EaseOut;
  t->Sample(0.5f, false);
  EXPECT_NEAR(X(t), 70.71f, 0.05f);  // sin(pi/4)
}

}  // namespace
