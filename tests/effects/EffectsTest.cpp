// Particle effect play rules and tween groups.
#include <gtest/gtest.h>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "effects/EffectParticle.h"
#include "effects/TweenController.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleEffectDef.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace firelane;

// Plays particle effects and tween groups frame by frame, 60 frames to the second, and checks when
// they start, ignore a request, restart and end. Both fixtures put components on a fresh node
// inside a BuildScope and fill in their fields before the scope closes. A test then calls Play,
// steps a number of frames that lands just before or just after a time limit, and looks at the
// state. The numbers of frames therefore depend on the delays and durations set beforehand.
class EffectParticleTest : public testsupport::EngineTest {
 protected:
  EffectParticle* Make(const char* effect, bool looping) {
    engine::Node* n = scene().CreateNode(effect);
    // The scope closes on return, after the template and the loop flag are set. The particles
    // exist from then on, with no frame stepped.
    engine::Scene::BuildScope build(scene());
    auto* e = n->AddComponent<EffectParticle>();
    e->m_templateEffect = engine::ParticleEffect::MakeTemplate(effect);
    e->m_isLooping = looping;
    return e;
  }
  // Adding a half rounds to the nearest frame; plain truncation could lose one when a product such
  // as 2.9 * 60 lands just under 174.
  void StepSeconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // Time scale is global, so it is put back even when a test ends early on a failed assertion.
  ~EffectParticleTest() override { engine::Time::timeScale = 1; }
};

TEST_F(EffectParticleTest, PartWayRestart) {
  auto* e = Make("fire_smoke_burning", false);
  ASSERT_FALSE(e->particles().empty());
  e->m_duplicationTime = 0.5f;
  e->Play();
  const float started = e->playStartTime();
  StepSeconds(0.3f);
  ASSERT_TRUE(e->IsPlaying());
  e->Play();
  EXPECT_EQ(e->playStartTime(), started) << "within the duplication time: ignored";
  // Now 0.8 s after the start, beyond the duplication time, so the next Play() is accepted.
  StepSeconds(0.5f);
  e->Play();
  // The restart skips the first 0.5 s: the start time is set back by that much and the particles
  // stand at the same age. The tolerance of 0.02 s is a little over one frame.
  EXPECT_NEAR(engine::Time::time - e->playStartTime(), 0.5f, 1e-4) << "restarted part-way";
  EXPECT_NEAR(e->particles()[0]->time(), 0.5f, 0.02f);
}

TEST_F(EffectParticleTest, IgnoreWindowAfterAStart) {
  auto* e = Make("star_pickup", false);
  e->m_duplicationIgnoreTime = 1;
  e->Play();
  e->Stop();
  // Stopped and emptied, the effect has nothing left that plays, so only the ignore time can
  // refuse the next request.
  for (auto* ps : e->particles()) ps->Clear(false);
  StepSeconds(0.4f);
  const float started = e->playStartTime();
  e->Play();
  EXPECT_EQ(e->playStartTime(), started);
  EXPECT_FALSE(e->isPlayRequested());
  // 0.4 + 0.6 s brings the effect to the full second, where the window has ended.
  StepSeconds(0.6f);
  e->Play();
  EXPECT_TRUE(e->isPlayRequested());
  EXPECT_TRUE(e->IsPlaying());
}

TEST_F(EffectParticleTest, LoopingLifetimeExtensionAndAutoStop) {
  auto* e = Make("firetruck_trail", true);
  e->m_playingTime = 3;
  e->Play();
  // Five seconds pass in this loop, more than the playing time of 3 s. The node stays active
  // because each Play() starts the countdown again.
  for (int i = 0; i < 5; ++i) {
    StepSeconds(1);
    e->Play();
    ASSERT_TRUE(e->node()->activeSelf()) << i;
  }
  // The last request came at 5 s, so the effect is still on at 7.9 s and off at 8.1 s.
  StepSeconds(2.9f);
  EXPECT_TRUE(e->node()->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(e->node()->activeSelf()) << "3 s after the last request";
  EXPECT_FALSE(e->isPlayRequested());
}

TEST_F(EffectParticleTest, RealTimeWhileGameTimeStands) {
  auto* e = Make("fire_smoke_burning", false);
  e->m_ignoreTimeScale = true;
  e->Play();
  engine::Time::timeScale = 0;
  const float before = e->particles()[0]->time();
  // Thirty frames are 0.5 s of real time, and the particles must age by that much although game
  // time stands still.
  Step(30);
  EXPECT_NEAR(e->particles()[0]->time() - before, 0.5f, 0.02f);
}

TEST_F(EffectParticleTest, HidingStopsAndShowingDoesNotReplay) {
  auto* e = Make("fire_smoke_burning", false);
  e->Play();
  Step(5);
  e->node()->SetActive(false);
  EXPECT_FALSE(e->isPlayRequested());
  e->node()->SetActive(true);
  for (auto* ps : e->particles()) EXPECT_FALSE(ps->isEmitting());
  // The flag works like a push button: the next frame clears it and plays the effect.
  e->m_showPlay = true;
  Step();
  EXPECT_FALSE(e->m_showPlay);
  EXPECT_TRUE(e->particles()[0]->isEmitting());
}

TEST_F(EffectParticleTest, NoTemplateNoEffect) {
  engine::Node* n = scene().CreateNode("none");
  auto* e = n->AddComponent<EffectParticle>();
  e->Play();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_TRUE(e->particles().empty());
}

// Where effects land in the UI's order: with no target at their own place (here after the
// quad made before them), and with another effect as target right next to its particles.
TEST_F(EffectParticleTest, EffectsWithoutAWidgetTargetAreDrawnInTheUIOrder) {
  // Two effects of known blending: smoke with embers, and a glow.
  auto roots = engine::ResourceRoots::roots();
  roots.insert(roots.begin(), FIRELANE_SOURCE_DIR "/tests/effects/fixtures");
  const testsupport::ResourceRootScope scope(roots);
  // Definitions are cached, so the cache is emptied to have the fixtures read from the new root,
  // and again at the end so they don't stay for later tests.
  engine::ParticleEffectDef::ClearCache();
  engine::Screen::SetSize(1080, 1920);
  engine::Node* rootNode = scene().CreateNode("UI Root");
  rootNode->AddComponent<engine::UIRoot>();
  engine::Node* panel = rootNode->AddChild("Panel");
  panel->AddComponent<engine::UIPanel>();
  // One opaque white pixel; the texture's address is what tells the quad's batch from the
  // particles' batches.
  auto white = engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255), "white");
  auto* quad = panel->AddChild("Quad")->AddComponent<engine::UITexture>();
  quad->mainTexture = white;
  auto make = [&](const char* effect, engine::Node* target, RenderQueueModifier::renderType side) {
    engine::Node* n = panel->AddChild(effect);
    engine::Scene::BuildScope build(scene());
    auto* e = n->AddComponent<EffectParticle>();
    e->m_templateEffect = engine::ParticleEffect::MakeTemplate(effect);
    e->m_goInitTarget = target;
    e->m_type = side;
    return e;
  };
  // The blending of each batch after the quad's: the smoke is drawn normally, sparks add light.
  int particleIndices = 0;
  // Builds a new draw list without stepping a frame, so calling it changes the order of nothing
  // and ages no particle. Neighbouring batches that can be merged count as one entry.
  auto order = [&] {
    engine::DrawList list;
    engine::UIDrawer::Build(scene(), list);
    std::vector<std::string> out;
    // Reset on each call, so the count belongs to the latest list alone.
    particleIndices = 0;
    for (const auto& b : list.batches()) {
      out.push_back(b.texture == white.get() ? "quad" : b.blend == engine::BlendMode::Add ? "add" : "alpha");
      if (b.texture != white.get()) particleIndices += b.indexCount;
    }
    return out;
  };
  EffectParticle* smoke = make("test_smoke_embers", nullptr, RenderQueueModifier::renderType::front);
  smoke->Play();
  Step(10);
  EXPECT_EQ(order(), (std::vector<std::string>{"quad", "alpha", "add"})) << "smoke, then its embers";

  // The smoke's node is the target and back is the side, so the glow goes between the quad and the
  // smoke.
  EffectParticle* glow = make("test_glow", smoke->node(), RenderQueueModifier::renderType::back);
  glow->Play();
  Step(10);
  EXPECT_EQ(order(), (std::vector<std::string>{"quad", "add", "alpha", "add"})) << "the glow right behind the smoke";
  const int drawn = particleIndices;
  glow->setType(RenderQueueModifier::renderType::front);
  // The new side is applied here. No frame is stepped after the last count, so the number of
  // particle indices can be compared exactly.
  glow->InitRenderQ();
  // Embers and glow are both additive and now adjacent, so four batches become three.
  EXPECT_EQ(order(), (std::vector<std::string>{"quad", "alpha", "add"})) << "right in front: it joins the embers' batch";
  EXPECT_EQ(particleIndices, drawn) << "the same particles, only in another order";
  engine::ParticleEffectDef::ClearCache();
}

// One node carries two tweens of different length: the move waits 0.5 s and runs 1 s, the scale
// runs 1.2 s from the start. They form the open group; the close group stays unset, so calls on an
// absent group can be tested too.
class TweenControllerTest : public testsupport::EngineTest {
 protected:
  TweenControllerTest() {
    engine::Node* n = scene().CreateNode("anim");
    engine::Scene::BuildScope build(scene());
    move = n->AddComponent<engine::TweenPosition>();
    move->from = {0, 0, 0};
    move->to = {100, 0, 0};
    move->delay = 0.5f;
    move->duration = 1;
    move->ignoreTimeScale = false;
    grow = n->AddComponent<engine::TweenScale>();
    grow->from = {1, 1, 1};
    grow->to = {2, 2, 1};
    grow->duration = 1.2f;
    grow->ignoreTimeScale = false;
    ctl = n->AddComponent<TweenController>();
    ctl->tweenOpenAnim.emplace();
    ctl->tweenOpenAnim->tweenPositionList = {move};
    ctl->tweenOpenAnim->tweenScaleList = {grow};
  }
  engine::TweenPosition* move;
  engine::TweenScale* grow;
  TweenController* ctl;
};

TEST_F(TweenControllerTest, PlayTimeAndPlaying) {
  EXPECT_FALSE(ctl->IsPlayingOpenAni()) << "created stopped";
  // The play time is the longest delay plus duration: the larger of 0.5 + 1 and 0 + 1.2.
  EXPECT_FLOAT_EQ(ctl->GetPlayingTimeOpenAnim(), 1.5f);
  EXPECT_EQ(ctl->GetPlayingTimeCloseAnim(), 0.f);
  EXPECT_FALSE(ctl->IsPlayingCloseAni());
  ctl->PlayTweenCloseAnim();  // absent: nothing
  ctl->PlayTweenOpenAnim();
  EXPECT_TRUE(ctl->IsPlayingOpenAni());
  Step(60);
  EXPECT_TRUE(ctl->IsPlayingOpenAni());
  // 95 frames are 1.58 s, just past the 1.5 s of the group.
  Step(35);
  EXPECT_FALSE(ctl->IsPlayingOpenAni()) << "after the last one-shot tween ends";
  EXPECT_EQ(move->node()->localPosition, (engine::Vec3{100, 0, 0}));
}

TEST_F(TweenControllerTest, DelayedTweenKeepsItsValueUntilItsDelay) {
  ctl->PlayTweenOpenAnim();
  Step(100);
  ASSERT_EQ(move->node()->localPosition.x, 100.f);
  ctl->PlayTweenOpenAnim();  // restart while showing the end
  EXPECT_EQ(move->node()->localPosition.x, 100.f) << "delayed: keeps its value";
  EXPECT_EQ(grow->node()->localScale.x, 1.f) << "no delay: from-value at once";
  // 20 frames are 0.33 s, still within the delay; 15 more make 0.58 s, so the move has just begun
  // again from 0.
  Step(20);
  EXPECT_EQ(move->node()->localPosition.x, 100.f);
  Step(15);
  EXPECT_LT(move->node()->localPosition.x, 20.f);
}

TEST_F(TweenControllerTest, RescaleAndRetimeAreInPlace) {
  ctl->SetTweenOpenAnimScale(2);
  // The factor multiplies the current values, so two calls with 2 give 4 times the original: 1
  // becomes 4 and 2 becomes 8.
  ctl->SetTweenOpenAnimScale(2);
  EXPECT_EQ(grow->from, (engine::Vec3{4, 4, 4}));
  EXPECT_EQ(grow->to, (engine::Vec3{8, 8, 4}));
  ctl->SetTweenOpenAnimDuration(0.25f);
  // Both tweens now last 0.25 s but the move keeps its delay: 0.5 + 0.25 = 0.75.
  EXPECT_FLOAT_EQ(ctl->GetPlayingTimeOpenAnim(), 0.75f);
  // Jumps to the end values without playing.
  ctl->SetEndOpenAnim();
  EXPECT_EQ(move->node()->localPosition.x, 100.f);
  EXPECT_FALSE(ctl->IsPlayingOpenAni());
  // Setting the flag asks for a play, which the next frame carries out while clearing the flag.
  ctl->tweenOpenAnim->play = true;
  Step();
  EXPECT_FALSE(ctl->tweenOpenAnim->play);
  EXPECT_TRUE(ctl->IsPlayingOpenAni());
}

TEST_F(TweenControllerTest, ALoopingTweenKeepsTheGroupPlaying) {
  grow->style = engine::UITweener::Style::Loop;
  EXPECT_FLOAT_EQ(ctl->GetPlayingTimeOpenAnim(), 1.5f) << "a loop counts as one run";
  ctl->PlayTweenOpenAnim();
  Step(600);
  EXPECT_FALSE(move->enabled()) << "the one-shot tween has ended";
  EXPECT_TRUE(ctl->IsPlayingOpenAni()) << "ten seconds on, the loop still plays";
  ctl->DisableOpenAnim();
  EXPECT_FALSE(ctl->IsPlayingOpenAni());
}

TEST_F(TweenControllerTest, ReplayingAPlayingGroupRestartsEveryTween) {
  ctl->PlayTweenOpenAnim();
  // After 1 s the scale has done 1 / 1.2 = 83% of its run and the move (1 - 0.5) / 1 = 50%.
  Step(60);  // the scale is most of the way, the move half way
  ASSERT_GT(grow->node()->localScale.x, 1.7f);
  ASSERT_GT(move->node()->localPosition.x, 40.f);
  ctl->PlayTweenOpenAnim();
  EXPECT_EQ(grow->node()->localScale.x, 1.f) << "back to its from-value at once";
  Step(29);
  EXPECT_LT(grow->node()->localScale.x, 1.45f) << "growing again from the start";
  EXPECT_GT(move->node()->localPosition.x, 40.f) << "the delayed move keeps its value for its delay";
  // 29 + 6 frames are 0.58 s, so the move's delay is over and it has run for 0.08 s.
  Step(6);
  EXPECT_LT(move->node()->localPosition.x, 15.f) << "then starts over";
  // 86 frames since the restart are 1.43 s; the 6 after them make 1.53 s.
  Step(51);
  EXPECT_TRUE(ctl->IsPlayingOpenAni()) << "1.43 s after the restart";
  Step(6);
  EXPECT_FALSE(ctl->IsPlayingOpenAni()) << "a full play time (1.5 s) after the restart";
  EXPECT_EQ(move->node()->localPosition.x, 100.f);
}

// With no tweens in it, a group has nothing to start and its play time is 0.
TEST(TweenAnimListTest, EmptyGroup) {
  TweenAnimList g;
  g.Play();
  EXPECT_EQ(g.GetPlayingTime(), 0.f);
  EXPECT_FALSE(g.IsPlaying());
}

}  // namespace
