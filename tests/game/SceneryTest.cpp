// Game scenery: the background's buildings, the firemen and the call-for-help icon.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "effects/EffectParticle.h"
#include "game/AnimStateClock.h"
#include "game/GameBg.h"
#include "game/IconHelp.h"
#include "game/IconStarAni.h"
#include "game/Const.h"
#include "platform/render/Texture.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace firelane;

class SceneryTest : public testsupport::EngineTest {
 protected:
  GameBg* MakeBg() {
    engine::Node* n = scene().CreateNode("Bg");
    engine::Scene::BuildScope build(scene());
    auto* bg = n->AddComponent<GameBg>();
    bg->m_parent = n;
    for (int i = 0; i < 2; ++i) {
      bg->m_template.push_back(engine::Template("Fire", [](engine::Node& f) { f.AddComponent<AnimStateClock>(); }));
      bg->m_goEffectSmoke.push_back(n->AddChild("Smoke")->AddComponent<EffectParticle>());
    }
    bg->m_goBgTop = n->AddChild("Top")->AddComponent<engine::UITexture>();
    bg->m_goBgBottom = n->AddChild("Bottom")->AddComponent<engine::UITexture>();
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
  bg->Init(ch);
  EXPECT_EQ(scene().FindComponents<AnimStateClock>(true).size(), 2u) << "variants made once";
  EXPECT_EQ(bg->ani()[0]->currentState(), "Ani_fire_building_01_idle");
  EXPECT_TRUE(bg->m_goBgTop->node()->activeSelf());
}

TEST_F(SceneryTest, MisbuiltBackgroundIsLogged) {
  engine::Node* n = scene().CreateNode("Bg");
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
  ani->Init(2);
  EXPECT_EQ(ani->m_goIcon[0]->spriteName, "motion_fireman03_01");
  EXPECT_EQ(ani->m_goIcon[1]->spriteName, "motion_fireman03_02");
  EXPECT_EQ(ani->m_goIcon[2]->spriteName, "motion_fireman03_03");
  const int first = clock->playCount();
  Step(600);  // ten seconds of motions of about a second each
  EXPECT_GT(clock->playCount() - first, 4);
  EXPECT_LT(clock->playCount() - first, 60);

  engine::Node* cn = scene().CreateNode("Const");
  cn->AddComponent<Const>()->isMapTool = true;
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
  EXPECT_EQ(help->playCount(), 1);
  Step(119);
  EXPECT_EQ(help->playCount(), 1);
  Step(2);
  EXPECT_EQ(help->playCount(), 2);
  help->Init();
  EXPECT_EQ(help->playCount(), 3) << "restarted";
  n->SetActive(false);
  Step(300);
  EXPECT_EQ(help->playCount(), 3) << "hidden: the loop ended";
}

}  // namespace
