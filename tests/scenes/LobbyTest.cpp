// The lobby's pages, their buttons' states, the scrolling to the player's next stage, the
// selection on return from a stage, and the back key.
#include "GameSceneFixture.h"

#include "audio/SoundManager.h"
#include "audio/GameSoundHost.h"
#include "platform/core/Application.h"
#include "audio/SoundManager.h"
#include "effects/EffectParticle.h"
#include "game/IconHelp.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UIGrid.h"
#include "widgets/UIScrollPanel.h"

namespace gametest {
namespace {

using Page = LobbyStage::Page;

class LobbyTest : public GameSceneTest {
 protected:
  void ToPage(Page page, int pack = 1) {
    lobby()->SetPage(Page::Channel, false);
    WaitForFade();
    if (page == Page::Stage) {
      lobby()->SelectChannel(pack - 1);
      WaitForFade();
    }
    Seconds(1.5f);  // the list springs to its place
  }
};

TEST_F(LobbyTest, ANewPlayerSeesTheTitleAndOnlyTheFirstPackAndStageOpen) {
  Start();
  Seconds(2.5f);
  EXPECT_EQ(lobby()->page(), Page::Login);
  EXPECT_EQ(lobby()->m_goLoginStarCount->text, "Stars 0");
  ToPage(Page::Channel);
  const auto& packs = lobby()->channelItems();
  ASSERT_EQ(packs.size(), 8u);
  EXPECT_EQ(packs[0]->state(), ChannelItem::State::Open);
  EXPECT_EQ(packs[0]->m_goIcon->spriteName, "ch_emb_01_0");
  EXPECT_EQ(packs[0]->m_goStarCount->text, "0/75");
  for (size_t i = 1; i < packs.size(); ++i) EXPECT_EQ(packs[i]->state(), ChannelItem::State::Locked) << i;
  EXPECT_NEAR(lobby()->m_goChannelScroll->panelPosMove().y, 0, 0.5f);
  ToPage(Page::Stage, 1);
  EXPECT_EQ(StageButton(0)->state(), StageItem::State::Open);
  EXPECT_EQ(StageButton(0)->m_goIcon->spriteName, "lv_emb_01_1");
  for (int i = 1; i < 25; ++i) {
    EXPECT_EQ(StageButton(i)->state(), StageItem::State::Locked) << i;
    EXPECT_EQ(StageButton(i)->m_goStarIcon[0]->spriteName, "level_face1_2");
  }
  EXPECT_TRUE(StageButton(19)->m_goItemAdd->activeSelf()) << "the 20th stage awards items";
  EXPECT_FALSE(StageButton(18)->m_goItemAdd->activeSelf());
}

// How far each list scrolls so the player's next stage is in view.
TEST_F(LobbyTest, ListsScrollToTheRowOfTheNextStage) {
  struct Case {
    int highest;
    Page page;
    int pack;
    float rows;  // rows of the list's row height
  } cases[] = {
      {124, Page::Stage, 1, 0.2f},  // pack 1 finished: its last stage, row 4 of 5 a row, 4 - 3.8
      {124, Page::Stage, 2, 0},     // the pack in progress starts at its first stage
      {113, Page::Stage, 1, 0},     // the next stage has index 14: row 2
      {124, Page::Channel, 1, 0},   // pack 2 is in the second row
      {624, Page::Channel, 1, 1.5f},  // pack 7: row 6, 6 - 4.5
  };
  for (const Case& c : cases) {
    SaveProgress(c.highest, 5);
    Restart();
    Seconds(2.5f);
    ToPage(c.page, c.pack);
    const bool stagePage = c.page == Page::Stage;
    UIScrollPanel* scroll = stagePage ? lobby()->m_goStageScroll : lobby()->m_goChannelScroll;
    const float row = stagePage ? lobby()->m_goStageGrid->cellHeight : lobby()->m_goChannelGrid->cellHeight;
    EXPECT_NEAR(scroll->panelPosMove().y, c.rows * row, 1.0f)
        << "highest " << c.highest << (stagePage ? " stage page of pack " : " channel page ") << c.pack;
  }
}

TEST_F(LobbyTest, ReturningFromAStageSelectsItsButtonOnThePageLeft) {
  SaveProgress(120, 3);
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  Tap(StageButton(12)->m_parts.m_goCollider->node());
  WaitForFade();
  ASSERT_EQ(game()->stageNum(), 112);
  WaitForPlay();
  Back();
  Seconds(0.5f);
  TapInPopup("Ok");
  WaitForFade();
  ASSERT_EQ(manager()->stage(), StageManager::Stage::Lobby);
  EXPECT_EQ(lobby()->page(), Page::Stage);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(StageButton(i)->isSelected(), i == 12) << i;
  const StageItem* cleared = StageButton(3);
  EXPECT_EQ(cleared->state(), StageItem::State::Clear);
  EXPECT_EQ(cleared->m_goIcon->spriteName, "lv_emb_01_2");
  // Stars 0 and 1 of 3: faces 1 and 2 earned, face 3 not.
  EXPECT_EQ(cleared->m_goStarIcon[0]->spriteName, "level_face1_1");
  EXPECT_EQ(cleared->m_goStarIcon[1]->spriteName, "level_face2_1");
  EXPECT_EQ(cleared->m_goStarIcon[2]->spriteName, "level_face3_3");
}

TEST_F(LobbyTest, TheBackKeyGoesBackAPageClosesOnlyTheTopPopupAndWaitsOutFades) {
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  lobby()->SetPage(Page::Channel, false);  // a fade under way
  Step(3);
  ASSERT_TRUE(FadeInOutManager::Inst()->isPlaying());
  Back();
  WaitForFade();
  EXPECT_EQ(lobby()->page(), Page::Channel) << "the key pressed during the fade changed nothing";
  Back();
  WaitForFade();
  EXPECT_EQ(lobby()->page(), Page::Login);

  TapShown("Settings");
  Seconds(0.5f);
  ASSERT_TRUE(popups()->IsActivePopup(PopupType::Option));
  Back();
  Seconds(0.4f);
  EXPECT_TRUE(popups()->isPopupEmpty());
  EXPECT_EQ(lobby()->page(), Page::Login) << "closing the popup used the key up";

  Back();
  Seconds(0.5f);
  ASSERT_TRUE(popups()->IsActivePopup(PopupType::Exit)) << "the title page asks before quitting";
  Back();
  Seconds(0.4f);
  EXPECT_FALSE(engine::Application::quitRequested());
  Back();
  Seconds(0.5f);
  user()->AddItem();  // progress held in memory only, as if not saved yet
  TapInPopup("Ok");
  Seconds(0.4f);
  EXPECT_TRUE(engine::Application::quitRequested());
  OpenStore();
  EXPECT_EQ(store->GetInt("ItemHint"), 4) << "the progress is saved before the game quits";
}

// The logo is the splash before the title: the back key opens nothing over it.
TEST_F(LobbyTest, TheBackKeyWaitsForTheTitleAfterTheLogo) {
  Start();
  ASSERT_TRUE(lobby()->m_goLogo->activeSelf());
  for (int i = 0; i < 3; ++i) {
    Back();
    Seconds(0.3f);
    EXPECT_TRUE(popups()->isPopupEmpty()) << "press " << i << " during the logo";
  }
  Seconds(2);
  ASSERT_FALSE(lobby()->m_goLogo->activeSelf());
  Back();
  Seconds(0.5f);
  EXPECT_TRUE(popups()->IsActivePopup(PopupType::Exit)) << "the title page asks before quitting";
}

// The sounds the game asks for, as the player's table gives them.
struct HeardSounds : GameSoundHost {
  mutable std::vector<SoundManager::SoundType> asked;
  std::optional<SoundClipInfo> FindSoundInfo(CSVSoundInfo::SoundType type) const override {
    asked.push_back(type);
    return GameSoundHost::FindSoundInfo(type);
  }
};

// A locked pack or stage opens nothing, but answers the tap: it shakes and sounds its lock (not
// the click of a button that did something), so the player knows the tap was seen.
TEST_F(LobbyTest, ALockedButtonOpensNothingButShakesAndSoundsItsLock) {
  HeardSounds heard;
  SoundManager::SetHost(&heard);
  struct Uninstall {
    ~Uninstall() { SoundManager::SetHost(nullptr); }
  } uninstall;
  Start();
  Seconds(2.5f);
  auto tapAndWatch = [&](engine::Node* button, const engine::UICollider* area) {
    const engine::Vec3 rest = button->localPosition;
    heard.asked.clear();
    Tap(area->node());
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
      moved = std::max(moved, (button->localPosition - rest).magnitude());
      Step();
    }
    Seconds(1);
    EXPECT_GT(moved, 4.f) << "it shakes";
    EXPECT_EQ(button->localPosition, rest) << "and comes back to rest";
    EXPECT_EQ(heard.asked, std::vector<SoundManager::SoundType>{SoundManager::SoundType::Locked});
  };
  ToPage(Page::Channel);
  ChannelItem* pack = lobby()->channelItems()[3];
  tapAndWatch(pack->node(), pack->m_parts.m_goCollider);
  EXPECT_EQ(lobby()->page(), Page::Channel);
  ToPage(Page::Stage, 1);
  tapAndWatch(StageButton(5)->node(), StageButton(5)->m_parts.m_goCollider);
  EXPECT_EQ(manager()->stage(), StageManager::Stage::Lobby);
  heard.asked.clear();
  Tap(StageButton(0)->m_parts.m_goCollider->node());
  EXPECT_EQ(heard.asked, std::vector<SoundManager::SoundType>{SoundManager::SoundType::ButtonTouch})
      << "an open stage clicks";
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A pack with every star earned shows its all-stars emblem and sparkles; a finished pack with a
// star missing shows the plain emblem; the next pack is open.
TEST_F(LobbyTest, PacksShowTheirStateAndTheAllStarsPackSparkles) {
  SaveProgress(124, 7);
  Start();
  Seconds(2.5f);
  ToPage(Page::Channel);
  const auto& packs = lobby()->channelItems();
  EXPECT_EQ(packs[0]->state(), ChannelItem::State::ClearPerfect);
  EXPECT_EQ(packs[0]->m_goIcon->spriteName, "ch_emb_01_1");
  EXPECT_EQ(packs[0]->m_goStarCount->text, "75/75");
  EXPECT_TRUE(packs[0]->m_goClearPerfectEffect->IsPlaying());
  EXPECT_EQ(packs[1]->state(), ChannelItem::State::Open);
  EXPECT_FALSE(packs[1]->m_goClearPerfectEffect->IsPlaying());

  SaveProgress(124, 3);  // every stage cleared, one fireman short each time
  Restart();
  Seconds(2.5f);
  ToPage(Page::Channel);
  EXPECT_EQ(lobby()->channelItems()[0]->state(), ChannelItem::State::Clear);
  EXPECT_EQ(lobby()->channelItems()[0]->m_goIcon->spriteName, "ch_emb_01_0");
  EXPECT_EQ(lobby()->channelItems()[0]->m_goStarCount->text, "50/75");
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(LobbyTest, TheMusicStartsWhenTheLogoEnds) {
  engine::AudioDevice::OpenSilent();  // so the sound table's clips load
  Start();
  ASSERT_TRUE(lobby()->m_goLogo->activeSelf());
  const engine::AudioSource* music = SoundManager::Inst()->audioBgm();
  int frames = 0;
  for (; frames < 600 && lobby()->m_goLogo->activeSelf(); ++frames) {
    EXPECT_FALSE(music->isPlaying()) << "no music while the logo plays";
    Step();
  }
  ASSERT_FALSE(lobby()->m_goLogo->activeSelf());
  EXPECT_TRUE(music->isPlaying()) << "the music starts as the logo ends";
  ASSERT_NE(music->clip(), nullptr);
}

// Pressing a stage marks its button at once, and only its button, while the screen fades.
TEST_F(LobbyTest, PressingAStageMovesTheSelectionToIt) {
  SaveProgress(120, 3);
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  ASSERT_TRUE(StageButton(20)->isSelected()) << "the player's last stage";
  Tap(StageButton(12)->m_parts.m_goCollider->node());
  ASSERT_EQ(manager()->stage(), StageManager::Stage::Lobby) << "still fading out";
  for (int i = 0; i < 25; ++i) EXPECT_EQ(StageButton(i)->isSelected(), i == 12) << i;
}

// The footer sits one row below the last row of stages, so the list scrolls to its end.
TEST_F(LobbyTest, TheStagePagesFooterSitsOneRowBelowTheLastRow) {
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  const engine::UIGrid* grid = lobby()->m_goStageGrid;
  const engine::Node* frame = grid->node();
  const float footer = frame->InverseTransformPoint(lobby()->m_goStageBottomWidget->position()).y;
  float lowest = 0;
  for (const StageItem* b : lobby()->stageItems())
    if (b->node()->activeSelf()) lowest = std::min(lowest, frame->InverseTransformPoint(b->node()->position()).y);
  EXPECT_NEAR(footer, lowest - grid->cellHeight, 0.5f);
}

// Stage buttons are reused from pack to pack: the all-stars sparkle of one pack's button does not
// stay on when the same button shows a stage of another pack that has not earned it. Changing
// pages hides the buttons in between, which stops any effect; coming back from a stage of
// another pack while the stage page still shows rebinds them in view.
TEST_F(LobbyTest, AReusedStageButtonStopsItsSparkle) {
  SaveProgress(124, 7);
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  const StageItem* button = StageButton(0);
  ASSERT_EQ(button->state(), StageItem::State::ClearPerfect);
  EXPECT_TRUE(button->m_goClearPerfectEffect->IsPlaying());
  ToPage(Page::Stage, 2);
  ASSERT_EQ(button->state(), StageItem::State::Open);
  EXPECT_FALSE(button->m_goClearPerfectEffect->IsPlaying());

  ToPage(Page::Stage, 1);
  ASSERT_TRUE(button->m_goClearPerfectEffect->IsPlaying());
  lobby()->SetLastStageNum(200);  // as the game screen does on its way back
  manager()->ChangeStage(StageManager::Stage::Lobby);
  Step();
  ASSERT_TRUE(button->node()->activeInHierarchy());
  ASSERT_EQ(button->stageNum(), 200);
  Seconds(1);  // the last sparks live out their short lives
  EXPECT_FALSE(button->m_goClearPerfectEffect->IsPlaying()) << "the sparkle of stage 100 stayed on";
}

// The open stage shows three empty faces and calls for help; cleared and locked ones do not call.
TEST_F(LobbyTest, TheOpenStageShowsEmptyFacesAndCallsForHelp) {
  SaveProgress(102, 5);
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  struct Case {
    int idx;
    StageItem::State state;
    std::array<const char*, 3> faces;
    bool help;
  } cases[] = {
      {2, StageItem::State::Clear, {"level_face1_1", "level_face2_3", "level_face3_1"}, false},
      {3, StageItem::State::Open, {"level_face1_3", "level_face2_3", "level_face3_3"}, true},
      {4, StageItem::State::Locked, {"level_face1_2", "level_face2_2", "level_face3_2"}, false},
  };
  for (const Case& c : cases) {
    const StageItem* b = StageButton(c.idx);
    ASSERT_EQ(b->state(), c.state) << c.idx;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(b->m_goStarIcon[i]->spriteName, c.faces[i]) << c.idx << " face " << i;
    ASSERT_NE(b->m_parts.m_iconHelp, nullptr);
    EXPECT_EQ(b->m_parts.m_iconHelp->node()->activeSelf(), c.help) << c.idx;
  }
  const IconHelp* help = StageButton(3)->m_parts.m_iconHelp;
  const int plays = help->playCount();
  Seconds(IconHelp::PlayAniTime + 0.1f);
  EXPECT_GT(help->playCount(), plays) << "the call for help keeps playing";
}

// The item mark follows progress made while the stage page shows, without reopening the page.
TEST_F(LobbyTest, TheItemMarkFollowsProgressEveryFrame) {
  SaveProgress(118, 7);
  Start();
  Seconds(2.5f);
  ToPage(Page::Stage, 1);
  ASSERT_TRUE(StageButton(19)->m_goItemAdd->activeSelf());
  user()->SetStarValue(119, 7);
  Step();
  EXPECT_FALSE(StageButton(19)->m_goItemAdd->activeSelf());
}

}  // namespace
}  // namespace gametest
