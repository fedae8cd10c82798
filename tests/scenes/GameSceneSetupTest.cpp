// What the game scene sets up around its screens: the switches of its settings file and the
// strong blur behind its popups.
#include "GameSceneFixture.h"

#include <fstream>

#include "ResourceRootScope.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/services/blur/CameraBlur.h"

namespace gametest {
namespace {

// A settings file of the scene's own, found before the shipped one, turns every stage open.
TEST_F(GameSceneTest, TheSceneReadsItsSwitchesFromItsSettingsFile) {
  testsupport::TempDir config{"config"};
  std::filesystem::create_directories(config.path() / "Config");
  std::ofstream(config.path() / "Config" / "Game.json") << R"({"isClearAll": true})";
  std::vector<std::string> roots = engine::ResourceRoots::roots();
  roots.insert(roots.begin(), config.path().string());
  testsupport::ResourceRootScope scope(roots);
  Start();
  Seconds(2.5f);
  lobby()->SetPage(LobbyStage::Page::Channel, false);
  WaitForFade();
  const auto& packs = lobby()->channelItems();
  ASSERT_EQ(packs.size(), 8u);
  EXPECT_NE(packs.back()->state(), ChannelItem::State::Locked) << "the last pack is open";
  engine.ResetScene();
}

TEST_F(GameSceneTest, PopupsAreShownOverTheStrongBlur) {
  Start();
  EnterStage(100);
  WaitForPlay();
  auto* blur = scene().FindComponent<engine::CameraBlur>(true);
  ASSERT_NE(blur, nullptr);
  EXPECT_FALSE(blur->enabled());
  Back();
  ASSERT_TRUE(popups()->IsActivePopup(PopupType::GamePause));
  EXPECT_EQ(manager()->blurType(), StageManager::BlurType::Strong);
  EXPECT_TRUE(blur->enabled());
  EXPECT_EQ(blur->downsample, 2);
  EXPECT_EQ(blur->iterations, 2);
  Seconds(0.5f);
  Back();
  Seconds(0.5f);
  EXPECT_TRUE(popups()->isPopupEmpty());
  EXPECT_FALSE(blur->enabled());
}

}  // namespace
}  // namespace gametest
