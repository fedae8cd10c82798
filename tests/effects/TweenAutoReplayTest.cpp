// Looping decorations start again from their beginning each time their object is shown.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "effects/TweenAutoReplay.h"
#include "platform/core/Node.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace firelane;

// Puts a looping scale tween and a disabled one-shot alpha tween on one node beside the replayer,
// runs them partway, then hides and shows the node and checks that both restart from zero.
class TweenAutoReplayTest : public testsupport::EngineTest {};

TEST_F(TweenAutoReplayTest, ShowingTheObjectReplaysEveryTweenOnItFromTheStart) {
  engine::Node* n = scene().CreateNode("pulse");
  engine::TweenScale* scale = nullptr;
  engine::TweenAlpha* alpha = nullptr;
  TweenAutoReplay* replay = nullptr;
  {
    engine::Scene::BuildScope build(scene());
    n->AddComponent<engine::UISprite>();
    scale = n->AddComponent<engine::TweenScale>();
    scale->from = {1, 1, 1}, scale->to = {2, 2, 1}, scale->duration = 1, scale->style = engine::UITweener::Style::Loop;
    alpha = n->AddComponent<engine::TweenAlpha>();
    alpha->from = 0, alpha->to = 1, alpha->duration = 0.5f;
    alpha->SetEnabled(false);  // a one-shot that has already played
    replay = n->AddComponent<TweenAutoReplay>();
    n->AddChild("child")->AddComponent<engine::TweenScale>();  // not its own object's: left alone
  }
  // The disabled alpha tween counts as well as the scale tween; the one on the child does not.
  EXPECT_EQ(replay->tweens().size(), 2u);
  Step(30);
  EXPECT_GT(scale->tweenFactor(), 0.3f);
  n->SetActive(false);
  n->SetActive(true);
  // No frame is stepped after SetActive(true), so the rewind has to happen inside the activation
  // itself, down to the node's scale being back at from.
  EXPECT_FLOAT_EQ(scale->tweenFactor(), 0.f);
  EXPECT_TRUE(scale->enabled());
  EXPECT_TRUE(alpha->enabled()) << "a finished one-shot plays again";
  EXPECT_FLOAT_EQ(n->localScale.x, 1.f);
  // Sixty frames are about 1 s, twice the alpha tween's 0.5 s, so the one-shot has run out and
  // disabled itself.
  Step(60);
  EXPECT_FALSE(alpha->enabled()) << "and finishes";
}

}  // namespace
