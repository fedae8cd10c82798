/*
 * Checks how an Animator plays named states onto the nodes under its own: its clock, the poses
 * between keys, and what becomes of the parts when states change or cannot be loaded. The fixture
 * puts the Animator on a root node and has missing parts made with AnimSpriteTarget, whose
 * recorded sprite, alpha and pivot the tests read back. Step(n, dt) runs n frames of dt seconds,
 * which a state's length turns into normalized time. Play with an explicit time jumps straight to
 * a pose, so some tests need no frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "platform/anim/AnimSpriteTarget.h"
#include "platform/anim/AnimStateLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {

using engine::AnimSpriteTarget;
using engine::Animator;
using engine::Node;

class AnimatorTest : public testsupport::EngineTest {
 protected:
  // The library and the target factory are static and outlive a test, so what an earlier test
  // loaded is dropped first. The factory has to be in place before the first Play, which uses it
  // to make missing parts.
  void SetUp() override {
    engine::AnimStateLibrary::Clear();
    // Plain recorded sprite state; the UISprite binding has tests of its own.
    Animator::SetTargetFactory([](Node& n, int) { return n.AddComponent<AnimSpriteTarget>(); });
    root = scene().CreateNode("root");
    animator = root->AddComponent<Animator>();
  }
  void TearDown() override {
    engine::AnimStateLibrary::Clear();
    // A factory may capture a test's locals by reference, as the one that counts its calls does,
    // so it must be gone before another test plays a state.
    Animator::SetTargetFactory(nullptr);
  }
  AnimSpriteTarget* Target(const char* path) {
    Node* n = root->FindChild(path);
    return n ? n->GetComponent<AnimSpriteTarget>() : nullptr;
  }

  Node* root = nullptr;
  Animator* animator = nullptr;
  // Built with the fixture object, so it is in place before SetUp and lasts until after TearDown.
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/tests/platform/anim/fixtures"}};
};

TEST_F(AnimatorTest, LoopingStateCountsCompletedLoopsInNormalizedTime) {
  ASSERT_TRUE(animator->Play("Test_loop"));
  Step(150, 0.01f);  // 1.5 s of a 1 s state
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f);
  // The whole part counts finished loops and the fraction is the place in the current one: 1.5 is
  // one loop and half of the 90 degree turn, 45.
  EXPECT_EQ(std::floor(animator->normalizedTime()), 1.f);
  // The pose is that of 0.5 s into the second loop: rotation keys 0..90 over the loop.
  EXPECT_NEAR(root->FindChild("part")->localEulerAngles.z, 45.f, 0.1f);
}

TEST_F(AnimatorTest, NonLoopingStateReachesOneAndStaysThere) {
  ASSERT_TRUE(animator->Play("Test_once"));
  // Test_once lasts 2 s, so 100 steps of 0.01 s give 0.5. The next 150 would reach 1.25, but the
  // time is held at exactly 1.
  Step(100, 0.01f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  Step(150, 0.01f);
  EXPECT_EQ(animator->normalizedTime(), 1.f);
  EXPECT_FLOAT_EQ(root->FindChild("part")->localPosition.y, 50.f);  // last frame held
  Step(100, 0.01f);
  EXPECT_EQ(animator->normalizedTime(), 1.f);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleDriveTheClock) {
  animator->speed = 2;
  animator->Play("Test_once");
  Step(50, 0.01f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  engine::Time::timeScale = 0;
  Step(50, 0.01f);
  // timeScale is global; it is set back here so that later tests do not run with a stopped clock.
  engine::Time::timeScale = 1;
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, PlayAppliesTheNewStateAtItsStartAtOnce) {
  animator->Play("Test_loop", -1, 0.9f);
  EXPECT_NEAR(root->FindChild("part")->localPosition.x, 40.f, 1e-4f);
  ASSERT_TRUE(animator->Play("Test_once"));
  EXPECT_EQ(animator->currentStateName(), "Test_once");
  EXPECT_EQ(animator->normalizedTime(), 0.f);
  EXPECT_EQ(root->FindChild("part")->localPosition, engine::Vec3(100, 0, 0));
  EXPECT_FLOAT_EQ(root->localEulerAngles.z, 10.f);  // the root's own track ("")
  // The frame it starts in shows the start pose; time runs from the next frame.
  Step(1, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(), 0.05f, 1e-4f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateAgainContinuesUnlessATimeIsGiven) {
  animator->Play("Test_once");
  Step(50, 0.01f);
  // Without a time this is no restart: 0.5 s of 2 s stays 0.25. An explicit 0 does restart, so
  // zero and not given are different requests.
  animator->Play("Test_once");
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3f);
  animator->Play("Test_once", -1, 0.f);
  EXPECT_EQ(animator->normalizedTime(), 0.f);
  animator->Play("Test_once", 0, 0.75f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);
}

TEST_F(AnimatorTest, FailedPlayLogsAnErrorAndKeepsTheOldState) {
  animator->Play("Test_loop");
  Step(30, 0.01f);
  struct Case {
    const char* state;
    int layer;
    const char* logged;
  } cases[] = {
      {"Ani_missing", -1, "Ani_missing"},
      {"Test_broken", -1, "not valid JSON"},
      {"Test_unordered", -1, "not in increasing time"},
      {"../Anim/Test_once", -1, "not a state name"},
      {"Test_once", 1, "no layer 1"},
  };
  for (const auto& c : cases) {
    // Cleared per case so that the count of one error belongs to this Play alone. No frame is
    // stepped in the loop, so the old state must stay at 0.3.
    log.Clear();
    EXPECT_FALSE(animator->Play(c.state, c.layer)) << c.state;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.state;
    EXPECT_TRUE(log.Contains(c.logged)) << c.state;
    EXPECT_EQ(animator->currentStateName(), "Test_loop");
    EXPECT_NEAR(animator->normalizedTime(), 0.3f, 1e-3f);
  }
  // A missing state is looked up once and still reported on every play.
  log.Clear();
  EXPECT_FALSE(animator->Play("Ani_missing"));
  EXPECT_EQ(log.Count("Ani_missing"), 1);
}

TEST_F(AnimatorTest, KeysHoldBeforeTheFirstInterpolateBetweenAndHoldAfterTheLast) {
  // position keys (0.2: 0,0) (0.6: 40,20); scale (0: 1,1) (1: 2,3)
  struct Case {
    float time;
    float x, y, sx, sy;
  } cases[] = {
      {0.0f, 0, 0, 1, 1}, {0.1f, 0, 0, 1.1f, 1.2f}, {0.2f, 0, 0, 1.2f, 1.4f},
      {0.4f, 20, 10, 1.4f, 1.8f}, {0.6f, 40, 20, 1.6f, 2.2f}, {0.9f, 40, 20, 1.9f, 2.8f},
  };
  for (const auto& c : cases) {
    // At 0.4 the position is halfway between the keys at 0.2 and 0.6, giving 20 and 10, while the
    // scale is 0.4 of the way from (1, 1) to (2, 3), giving 1.4 and 1.8.
    animator->Play("Test_loop", -1, c.time);
    const Node* part = root->FindChild("part");
    EXPECT_NEAR(part->localPosition.x, c.x, 1e-4f) << c.time;
    EXPECT_NEAR(part->localPosition.y, c.y, 1e-4f) << c.time;
    EXPECT_NEAR(part->localScale.x, c.sx, 1e-4f) << c.time;
    EXPECT_NEAR(part->localScale.y, c.sy, 1e-4f) << c.time;
  }
}

TEST_F(AnimatorTest, PropertiesWithoutKeysAreLeftAsTheObjectHasThem) {
  Node* part = root->AddChild("part");
  part->localPosition = {7, 8, 9};
  part->localScale = {3, 3, 3};
  animator->Play("Test_once");  // part: position keys only
  EXPECT_EQ(part->localPosition, engine::Vec3(100, 0, 9));  // z kept
  EXPECT_EQ(part->localScale, engine::Vec3(3, 3, 3));
}

// A one-shot that fades, shrinks and turns its parts out must not leave them so in the next
// state: what the next state does not animate returns to the object's own value.
TEST_F(AnimatorTest, ANewStateRestoresWhatTheOldOneAnimatedAndItLeavesAlone) {
  Node* part = root->AddChild("part");
  // Set before the first Play, these are the object's own values, to which the part must return.
  part->localScale = {2, 2, 1};
  part->localEulerAngles.z = 5;
  auto* own = part->AddComponent<AnimSpriteTarget>();
  own->alphaValue = 0.5f;
  Node* gone = root->AddChild("gone");
  auto* goneTarget = gone->AddComponent<AnimSpriteTarget>();
  ASSERT_TRUE(animator->Play("Test_out"));
  Step(120, 0.01f);
  ASSERT_EQ(animator->normalizedTime(), 1.f);
  // Unless the parts really faded out, the restored values below would prove nothing.
  ASSERT_NEAR(own->alphaValue, 0.f, 1e-5f);
  ASSERT_NEAR(goneTarget->alphaValue, 0.f, 1e-5f);

  ASSERT_TRUE(animator->Play("Test_once"));  // part: position keys only; "gone" not animated
  EXPECT_NEAR(own->alphaValue, 0.5f, 1e-5f);
  EXPECT_NEAR(goneTarget->alphaValue, 1.f, 1e-5f);
  EXPECT_EQ(part->localScale, engine::Vec3(2, 2, 1));
  EXPECT_FLOAT_EQ(part->localEulerAngles.z, 5.f);
  EXPECT_EQ(part->localPosition, engine::Vec3(100, 0, 0)) << "what the new state animates is its own";
}

TEST_F(AnimatorTest, SpritesSwitchAtKeysOnlyAndFollowTheLoop) {
  animator->Play("Test_loop");
  AnimSpriteTarget* part = Target("part");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->spriteName, "a");
  Step(40, 0.01f);
  EXPECT_EQ(part->spriteName, "a");
  // Forty frames on the same key count as one change: the sprite is set when the key changes, not
  // on each frame.
  EXPECT_EQ(part->spriteChanges, 1);
  Step(20, 0.01f);
  EXPECT_EQ(part->spriteName, "b");
  EXPECT_EQ(part->spriteChanges, 2);
  // 40 + 20 + 45 frames make 1.05 s, which is 0.05 s into the second loop and back on the first
  // key.
  Step(45, 0.01f);  // into the second loop
  EXPECT_EQ(part->spriteName, "a");
  EXPECT_EQ(part->spriteChanges, 3);
}

TEST_F(AnimatorTest, AlphaMultipliesTheObjectsOwnAlphaAndPivotIsSet) {
  auto* own = root->AddChild("part")->AddComponent<AnimSpriteTarget>();
  own->alphaValue = 0.5f;
  animator->Play("Test_loop", -1, 0.75f);
  EXPECT_NEAR(own->alphaValue, 0.125f, 1e-5f);
  EXPECT_EQ(own->pivot, engine::Vec2(0.25f, 0.75f));
  // Restarting does not multiply the animated alpha again.
  animator->Play("Test_loop", -1, 0.f);
  // At 0.75 the state's alpha is 0.25, which made 0.5 into 0.125. At time 0 it is 1 and multiplies
  // the object's own 0.5, not the 0.125 left on the target.
  EXPECT_NEAR(own->alphaValue, 0.5f, 1e-5f);
  EXPECT_EQ(root->childCount(), 1u);  // the existing child was used, not a new one
}

TEST_F(AnimatorTest, MissingChildrenAreCreatedThroughTheFactoryInTrackOrder) {
  int made = 0;
  std::vector<int> order;
  Animator::SetTargetFactory([&](Node& n, int trackIndex) -> engine::AnimTarget* {
    ++made;
    order.push_back(trackIndex);
    return n.AddComponent<AnimSpriteTarget>();
  });
  // This child takes index 0, so the nine created parts start at index 1 and the total is ten.
  root->AddChild("code_made");
  animator->Play("Ani_firetrucks_idle");
  const char* parts[] = {"shadow", "wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr", "body", "ladder", "light", "spray"};
  EXPECT_EQ(made, 9);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(root->childCount(), 10u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(root->GetChild(1 + i)->name(), parts[i]);
  EXPECT_EQ(Target("body")->spriteName, "firetruck_body");
  EXPECT_EQ(Target("ladder")->pivot, engine::Vec2(0.f, 0.5f));
  EXPECT_EQ(Target("spray")->alphaValue, 0.f);
  EXPECT_EQ(root->FindChild("wheel_rr")->localPosition, engine::Vec3(-66, -50, 0));

  // A nested path creates its parents as plain objects; the target only on the animated one.
  animator->Play("Test_once");
  Node* inner = root->FindChild("deep/inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->GetComponent<AnimSpriteTarget>(), nullptr);
  EXPECT_EQ(inner->parent()->GetComponent<AnimSpriteTarget>(), nullptr);
  EXPECT_EQ(inner->localPosition, engine::Vec3(5, 5, 0));
}

TEST_F(AnimatorTest, CodeGivenSpritesStayWhenTheStateHasNoSpriteKeys) {
  // The parts exist with their sprites before Play, so they are found by name and not made again.
  for (const char* name : {"part1", "part2", "part3"})
    root->AddChild(name)->AddComponent<AnimSpriteTarget>()->spriteName = std::string("motion_fireman01_") + name;
  animator->Play("Ani_fireman_00");
  EXPECT_EQ(Target("part1")->spriteName, "motion_fireman01_part1");
  EXPECT_EQ(Target("part1")->spriteChanges, 0);
  EXPECT_EQ(Target("part2")->pivot, engine::Vec2(0.5f, 0.16f));
  EXPECT_EQ(root->childCount(), 3u);
  Step(60, 0.01f);
  EXPECT_NEAR(root->FindChild("part2")->localEulerAngles.z, 6.f, 1e-3f);
  EXPECT_LT(animator->normalizedTime(), 1.f);
  Step(61, 0.01f);
  EXPECT_EQ(animator->normalizedTime(), 1.f);
}

TEST_F(AnimatorTest, DestroyedPartsAreSkipped) {
  animator->Play("Test_loop");
  // The playing state still has tracks for this part; the frames that follow must do without the
  // destroyed node and keep the clock running.
  scene().DestroyImmediate(root->FindChild("part"));
  Step(10, 0.01f);
  EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-3f);
  // Playing again rebuilds the part.
  animator->Play("Test_loop", -1, 0.f);
  EXPECT_NE(Target("part"), nullptr);
}

TEST_F(AnimatorTest, NoStateReadsAsEmptyAndZero) {
  EXPECT_FALSE(animator->hasState());
  EXPECT_EQ(animator->currentStateName(), "");
  EXPECT_EQ(animator->normalizedTime(), 0.f);
  // No check follows: it is enough that frames run with no state to sample.
  Step(2);
}

}  // namespace
