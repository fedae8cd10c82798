// Game scenery: the background's buildings, the firemen and the call-for-help icon.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include <map>

#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "effects/EffectParticle.h"
#include "game/AnimStateClock.h"
#include "game/GameBg.h"
#include "game/IconHelp.h"
#include "game/IconStarAni.h"
#include "common/Const.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace firelane;

// The helper builds a background with two building variants, each with its own smoke, so that
// tests can choose one by index and see that the other stays hidden.
class SceneryTest : public testsupport::EngineTest {
 protected:
  // The smoke effects are empty unless an effect is named.
  GameBg* MakeBg(const char* smokeEffect = nullptr) {
    engine::Node* n = scene().CreateNode("Bg");
    // The lists are filled while the build scope is open. MisbuiltBackgroundIsLogged adds the
    // component without one, and the length check then finds the list empty straight away.
    engine::Scene::BuildScope build(scene());
    auto* bg = n->AddComponent<GameBg>();
    bg->m_parent = n;
    // Templates and smoke effects are added in pairs, because the background expects one smoke
    // effect for each building variant.
    for (int i = 0; i < 2; ++i) {
      bg->m_template.push_back(engine::Template("Fire", [](engine::Node& f) { f.AddComponent<AnimStateClock>(); }));
      bg->m_goEffectSmoke.push_back(n->AddChild("Smoke")->AddComponent<EffectParticle>());
      if (smokeEffect) bg->m_goEffectSmoke.back()->m_templateEffect = engine::ParticleEffect::MakeTemplate(smokeEffect);
    }
    bg->m_goBgTop = n->AddChild("Top")->AddComponent<engine::UITexture>();
    bg->m_goBgBottom = n->AddChild("Bottom")->AddComponent<engine::UITexture>();
    // A null texture means the band has no picture, and Init then hides that band's node. The
    // other requests get a single white pixel, which is enough to keep the band shown.
    bg->m_textureSource = [](bool top, int channel) -> std::shared_ptr<engine::Texture> {
      if (top && channel == 3) return nullptr;  // no top band for channel 3
      return engine::Texture::FromPixels(1, 1, {255, 255, 255, 255});
    };
    return bg;
  }
};

TEST_F(SceneryTest, BackgroundVariantAndBands) {
  GameBg* bg = MakeBg();
  CSVChannelInfo ch;
  ch.setKey(3);
  // The effect index counts from 0 while the state names count from 1, so index 1 plays
  // "Ani_fire_building_02_idle". The key chooses the band textures and is independent of the
  // index.
  ch.setBgEffectIdx(1);
  bg->Init(ch);
  ASSERT_EQ(bg->aniNodes().size(), 2u);
  EXPECT_FALSE(bg->aniNodes()[0]->activeSelf());
  EXPECT_TRUE(bg->aniNodes()[1]->activeSelf());
  EXPECT_FALSE(bg->m_goEffectSmoke[0]->node()->activeSelf());
  EXPECT_TRUE(bg->m_goEffectSmoke[1]->node()->activeSelf());
  EXPECT_EQ(bg->ani()[1]->currentState(), "Ani_fire_building_02_idle");
  EXPECT_FALSE(bg->m_goBgTop->node()->activeSelf());
  EXPECT_TRUE(bg->m_goBgBottom->node()->activeSelf());
  bg->ShowFireTurnOff();
  EXPECT_EQ(bg->ani()[1]->currentState(), "Ani_fire_building_02_die");
  ch.setBgEffectIdx(0);
  ch.setKey(1);
  // A second Init switches variant by showing and hiding what already exists. It must also bring
  // back the top band that channel 3 had hidden.
  bg->Init(ch);
  EXPECT_EQ(scene().FindComponents<AnimStateClock>(true).size(), 2u) << "variants made once";
  EXPECT_EQ(bg->ani()[0]->currentState(), "Ani_fire_building_01_idle");
  EXPECT_TRUE(bg->m_goBgTop->node()->activeSelf());
}

// The shown variant's smoke keeps going for 2.5 s of the fire dying, then stops.
TEST_F(SceneryTest, SmokeStopsTwoAndAHalfSecondsAfterThePutOut) {
  GameBg* bg = MakeBg("bg_smoke_01");
  CSVChannelInfo ch;
  ch.setKey(1);
  ch.setBgEffectIdx(0);
  bg->Init(ch);
  EffectParticle* smoke = bg->m_goEffectSmoke[0];
  ASSERT_FALSE(smoke->particles().empty());
  ASSERT_TRUE(smoke->isPlayRequested());
  // Half a second of burning comes first, so the smoke is already running when the fire is put
  // out.
  Step(30);
  bg->ShowFireTurnOff();
  Step(60);
  bg->ShowFireTurnOff();  // a second put-out restarts the wait
  // 148 frames are 2.47 s after the second put-out but 208 frames, or 3.47 s, after the first. Had
  // the first wait kept running, the smoke would have stopped by now. Three more frames pass the
  // 150 that make 2.5 s.
  Step(148);
  EXPECT_TRUE(smoke->isPlayRequested()) << "2.47 s after the last put-out";
  EXPECT_TRUE(smoke->particles()[0]->isEmitting());
  Step(3);
  EXPECT_FALSE(smoke->isPlayRequested()) << "stopped at 2.5 s";
  EXPECT_FALSE(smoke->particles()[0]->isEmitting());
  EXPECT_TRUE(smoke->node()->activeSelf()) << "the smoke still in the air drifts away";
}

TEST_F(SceneryTest, MisbuiltBackgroundIsLogged) {
  engine::Node* n = scene().CreateNode("Bg");
  // With no smoke effects assigned, the count is 0 against the two variants expected, and adding
  // the component is enough to log it.
  n->AddComponent<GameBg>();
  EXPECT_TRUE(log.Contains("[GameBg] Error m_goEffectSmoke.Length != AniCount(0/2)"));
}

TEST_F(SceneryTest, FiremanLoopsRandomMotions) {
  engine::Node* n = scene().CreateNode("Fireman");
  IconStarAni* ani = nullptr;
  AnimStateClock* clock = nullptr;
  {
    engine::Scene::BuildScope build(scene());
    ani = n->AddComponent<IconStarAni>();
    clock = n->AddComponent<AnimStateClock>();
    ani->m_ani = clock;
    for (int i = 0; i < 3; ++i) ani->m_goIcon.push_back(n->AddChild("part")->AddComponent<engine::UISprite>());
  }
  // A fixed seed makes the order of motions the same on each run, so the counts below are
  // repeatable.
  engine::Random::InitState(11);
  // Index 2 selects the third fireman: the sprite names use the index plus one, followed by the
  // part number from 01 to 03.
  ani->Init(2);
  EXPECT_EQ(ani->m_goIcon[0]->spriteName, "motion_fireman03_01");
  EXPECT_EQ(ani->m_goIcon[1]->spriteName, "motion_fireman03_02");
  EXPECT_EQ(ani->m_goIcon[2]->spriteName, "motion_fireman03_03");
  // Each motion plays to its end before the next is picked: 1.2 s, 1.2 s and 0.9 s long.
  const std::map<std::string, float> length{{"Ani_fireman_00", 1.2f}, {"Ani_fireman_01", 1.2f}, {"Ani_fireman_02", 0.9f}};
  std::map<std::string, int> plays;
  // Init has already started a motion, so it is recorded as the first play before any frame runs.
  std::string state = clock->currentState();
  int count = clock->playCount(), frame = 0, lastPlay = 0;
  ++plays[state];
  for (; frame < 1800; ++frame) {  // thirty seconds
    Step();
    if (clock->playCount() == count) continue;
    ASSERT_EQ(clock->playCount(), count + 1) << "one motion at a time";
    // One is added because the step for this frame has already run. The state variable still names
    // the motion that just ended, so its length is the one compared: 1.2 s allows gaps of 72 to 74
    // frames, and 0.9 s allows 54 to 56.
    const float gap = static_cast<float>(frame + 1 - lastPlay) / 60.f;
    EXPECT_GE(gap, length.at(state) - 1e-3f) << state << " was cut short";
    EXPECT_LE(gap, length.at(state) + 2.5f / 60.f) << state << " was held too long";
    count = clock->playCount();
    state = clock->currentState();
    lastPlay = frame + 1;
    ++plays[state];
  }
  EXPECT_EQ(plays.size(), 3u) << "all three motions occur";
  // Thirty seconds of motions averaging 1.1 s give about 27 plays, or nine each, so requiring at
  // least five leaves room for an uneven draw.
  for (auto& [name, times] : plays) EXPECT_GT(times, 4) << name << ": picked about a third of the time";

  engine::Node* cn = scene().CreateNode("Const");
  cn->AddComponent<Const>()->isMapTool = true;
  // The map tool flag takes effect at this new Init, which shows the first motion. The count is
  // read afterwards, and five seconds, longer than any motion, must add nothing.
  ani->Init(0);
  const int held = clock->playCount();
  EXPECT_EQ(clock->currentState(), "Ani_fireman_00");
  Step(300);
  EXPECT_EQ(clock->playCount(), held) << "the map tool holds the first pose";
}

TEST_F(SceneryTest, HelpIconPulsesEveryTwoSeconds) {
  engine::Node* n = scene().CreateNode("Help");
  auto* help = n->AddComponent<IconHelp>();
  help->Init();
  // The first pulse comes with Init itself, not after the first two seconds.
  EXPECT_EQ(help->playCount(), 1);
  // 119 frames stay just under the 120 that make two seconds, and two more go just past them.
  Step(119);
  EXPECT_EQ(help->playCount(), 1);
  Step(2);
  EXPECT_EQ(help->playCount(), 2);
  // Init plays a pulse at once even in the middle of a wait, so the count rises without a step.
  help->Init();
  EXPECT_EQ(help->playCount(), 3) << "restarted";
  n->SetActive(false);
  // Five seconds would hold two more pulses if the loop still ran on the inactive node.
  Step(300);
  EXPECT_EQ(help->playCount(), 3) << "hidden: the loop ended";
}

}  // namespace
