// The whole game played headless by touches and keys only, as a new player plays it.
#include "GameSceneFixture.h"

#include <fstream>
#include <sstream>

#include "platform/ui/InputScript.h"

namespace gametest {
namespace {

// Drives the game by touches and key presses through two stages, then checks the progress on
// screen and after a restart. The first test walks the title, pack and stage pages, solves stages
// 100 and 101, and starts again over the same data folder. The second feeds a script's commands to
// a player component and expects the same progress at the end. Page changes run behind fades, so
// the first test waits them out before it looks at the page.
TEST_F(GameSceneTest, ANewPlayerClearsTwoStagesAndFindsThemSavedOnTheNextStart) {
  Start();
  EXPECT_EQ(lobby()->page(), LobbyStage::Page::Login);
  ASSERT_TRUE(lobby()->m_goLogo->activeSelf()) << "the logo plays first";
  Seconds(2.5f);
  EXPECT_FALSE(lobby()->m_goLogo->activeSelf());
  EXPECT_TRUE(lobby()->m_goLogin->activeInHierarchy());

  TapShown("Play");
  WaitForFade();
  ASSERT_EQ(lobby()->page(), LobbyStage::Page::Channel);
  ASSERT_EQ(lobby()->channelItems().size(), 8u);
  EXPECT_EQ(lobby()->channelItems()[0]->state(), ChannelItem::State::Open);
  EXPECT_EQ(lobby()->channelItems()[1]->state(), ChannelItem::State::Locked);

  Tap(lobby()->channelItems()[0]->m_parts.m_goCollider->node());
  WaitForFade();
  ASSERT_EQ(lobby()->page(), LobbyStage::Page::Stage);
  EXPECT_EQ(StageButton(0)->state(), StageItem::State::Open);
  EXPECT_EQ(StageButton(1)->state(), StageItem::State::Locked);

  Tap(StageButton(0)->m_parts.m_goCollider->node());
  WaitForFade();
  ASSERT_EQ(manager()->stage(), StageManager::Stage::Game);
  EXPECT_EQ(game()->stageNum(), 100);
  WaitForPlay();
  SolveByDrags(100);
  WaitForResult();
  EXPECT_EQ(user()->GetStarCountStage(100), 3);
  EXPECT_EQ(vibration.count, 1);

  TapInPopup("Next");
  WaitForPlay();
  EXPECT_EQ(game()->stageNum(), 101);
  SolveByDrags(101);
  WaitForResult();
  TapInPopup("Exit");
  WaitForFade();
  ASSERT_EQ(manager()->stage(), StageManager::Stage::Lobby);
  ASSERT_EQ(lobby()->page(), LobbyStage::Page::Stage) << "the page the player left";
  EXPECT_EQ(StageButton(0)->state(), StageItem::State::ClearPerfect);
  EXPECT_EQ(StageButton(1)->state(), StageItem::State::ClearPerfect);
  EXPECT_EQ(StageButton(2)->state(), StageItem::State::Open);
  EXPECT_TRUE(StageButton(1)->isSelected()) << "the stage just played";
  // The names built here are level_face1_1, level_face2_1 and level_face3_1, so all three stars
  // must show as earned.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StageButton(0)->m_goStarIcon[static_cast<size_t>(i)]->spriteName,
                                        "level_face" + std::to_string(i + 1) + "_1");

  // The first press leaves the stage page for the pack page, the second leads to the title. The
  // wait between them matters, since a key pressed during a fade is ignored.
  Back();
  WaitForFade();
  Back();
  WaitForFade();
  ASSERT_EQ(lobby()->page(), LobbyStage::Page::Login);
  EXPECT_EQ(user()->GetStarCountAll(), 6);
  EXPECT_EQ(lobby()->m_goLoginStarCount->text, "Stars 6");

  // Restart opens a new store on the same folder and builds the scene again, so the numbers below
  // show what reached the disk: 3 + 3 = 6 stars.
  Restart();
  Seconds(2.5f);
  EXPECT_EQ(user()->stageNum(), 101);
  EXPECT_EQ(user()->GetStarCountAll(), 6);
  EXPECT_EQ(lobby()->m_goLoginStarCount->text, "Stars 6");
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The shipped input script of a new player's first visit plays to its end and leaves the
// progress it shows in its screenshots.
TEST_F(GameSceneTest, TheNewPlayerScriptClearsTheFirstTwoStages) {
  std::ifstream file(std::string(FIRELANE_SOURCE_DIR) + "/resources/Scripts/play_new_player.txt");
  std::stringstream text;
  text << file.rdbuf();
  const engine::ParsedScript parsed = engine::ParseInputScript(text.str());
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  Start();
  auto* player = scene().CreateNode("ScriptPlayer")->AddComponent<engine::ScriptPlayer>();
  player->commands = parsed.commands;
  std::vector<std::string> shots;
  player->onScreenshot = [&](const std::string& path) { shots.push_back(path); };
  // 6000 frames at 60 a second give the script 100 seconds, so one that stalls fails the next
  // check instead of hanging the run.
  for (int i = 0; i < 6000 && !player->finished(); ++i) Step();
  ASSERT_TRUE(player->finished());
  EXPECT_EQ(shots.size(), 9u);
  EXPECT_EQ(user()->stageNum(), 101);
  EXPECT_EQ(user()->GetStarCountAll(), 6);
  EXPECT_EQ(lobby()->page(), LobbyStage::Page::Login);
}

}  // namespace
}  // namespace gametest
