// The game screen's states, buttons, items, results and the way back, in the real game scene.
#include "GameSceneFixture.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectParticle.h"
#include "effects/TweenController.h"
#include "game/GameBg.h"
#include "game/Tile.h"
#include "platform/services/ads/AdsScreenLayer.h"
#include "platform/services/ads/SimulatedAdsSdk.h"
#include "platform/ui/UISprite.h"
#include "rules/BoardRules.h"
#include "popups/GameResultPopup.h"

namespace gametest {
namespace {

using State = GameStage::State;

class GameStageTest : public GameSceneTest {
 protected:
  GameWaterPipe* board() const { return game()->gameWaterPipe(); }
  int ShownBoards() const {
    int n = 0;
    for (GameWaterPipe* b : game()->m_goGameWaterPipe) n += b->node()->activeSelf() ? 1 : 0;
    return n;
  }
  // Plays the stage's road without stopping for the stars (a clear that is not perfect is fine).
  void Clear(int stageNum) {
    WaitForPlay();
    SolveByDrags(stageNum);
    WaitForResult();
  }
  // The flames under `under` (the animation parts drawing a "fire_" sprite) and whether every
  // one of them is lit: shown, opaque and at its burning size.
  static bool Burning(engine::Node* under) {
    int flames = 0;
    bool lit = true;
    for (engine::UISprite* s : under->GetComponentsInChildren<engine::UISprite>()) {
      if (s->spriteName.rfind("fire_", 0) != 0) continue;
      ++flames;
      lit = lit && s->node()->activeInHierarchy() && s->color.a > 0.9f && s->node()->localScale.x > 0.3f;
    }
    return flames > 0 && lit;
  }
  engine::Node* EndTile() const {
    for (const auto& row : board()->tiles())
      for (Tile* t : row)
        if (t->csvTileInfo() && t->csvTileInfo()->type() == GameValue::TileType::End) return t->node();
    return nullptr;
  }
  engine::Node* BgFire() const {
    GameBg* bg = game()->m_goGameBg;
    return bg->aniNodes().at(static_cast<size_t>(bg->aniIdx()));
  }
  void WatchVideoToItsEnd() {
    sdk.rewarded().Raise(engine::ads::AdEvent::Started);
    sdk.rewarded().Raise(engine::ads::AdEvent::Rewarded);
    sdk.rewarded().Raise(engine::ads::AdEvent::Closed);
    Step(2);
  }
};

TEST_F(GameStageTest, TheStagesSizePicksItsBoardAndTheLabelNamesThePackAndPosition) {
  struct Case {
    int stage;
    GameValue::MapType type;
    // The hundreds of a stage number give the pack and the rest a 0-based position, so 107 is
    // shown as stage 8 and 824 as stage 25.
    std::string label;
  } cases[] = {{107, GameValue::MapType::Tile4x4, "Downtown - Stage 8"},
               {400, GameValue::MapType::Tile6x6, "Harvest Fields - Stage 1"},
               {824, GameValue::MapType::Tile8x8, "Skyline - Stage 25"}};
  Start();
  Seconds(2.5f);
  for (const Case& c : cases) {
    lobby()->SetLastStageNum(c.stage);
    game()->InitStage(c.stage);
    manager()->ChangeStage(StageManager::Stage::Game);
    Step();
    EXPECT_EQ(game()->mapType(), c.type) << c.stage;
    // The loop enters a stage without leaving the one before, so a count of 1 also shows that the
    // previous board was hidden.
    EXPECT_EQ(ShownBoards(), 1) << c.stage;
    EXPECT_TRUE(game()->m_goGameWaterPipe[static_cast<size_t>(c.type)]->node()->activeSelf());
    EXPECT_EQ(game()->m_goLevelNum->text, c.label);
    EXPECT_EQ(game()->state(), State::Ready);
  }
}

// A finger on a cell slides that cell's tile, whatever the size of the board's cells.
TEST_F(GameStageTest, ADragMovesTheTileUnderTheFingerOnEveryBoardSize) {
  Start();
  Seconds(2.5f);
  for (int stage : {100, 200, 400, 600, 800}) {
    lobby()->SetLastStageNum(stage);
    game()->InitStage(stage);
    manager()->ChangeStage(StageManager::Stage::Game);
    WaitForPlay();
    GameWaterPipe* b = board();
    const auto slides = BoardRules::LegalSlides(b->state());
    ASSERT_FALSE(slides.empty()) << stage;
    const auto [from, to] = slides.back();
    const CSVTileInfo* moving = b->TileAt(from)->csvTileInfo().get();
    Drag(CellOnScreen(b, from), CellOnScreen(b, to));
    Seconds(0.4f);
    ASSERT_EQ(b->inputTileMoveInfo().size(), 1u) << stage;
    EXPECT_EQ(b->TileAt(to)->csvTileInfo().get(), moving) << stage << ": the tile under the finger moved";
    EXPECT_TRUE(b->IsEmptyTile(from)) << stage;
  }
}

// Ready lasts 2 s; meanwhile the sweeping light fills the start badge from its left edge as it
// passes over it, and is hidden when its sweep ends, and the banner fades before play. The same
// again when the stage restarts, after the light was left at the far end of its last sweep and
// the banner faded out.
TEST_F(GameStageTest, TheReadyAnimationFillsTheBadgeAndPlayOpensAfterTwoSeconds) {
  Start();
  EnterStage(100);
  engine::UISprite* badge = game()->m_goReayStartIcon;
  engine::Node* sweep = game()->m_goReadyEffect->node();
  const auto* heading = game()->m_goReadyAni->node()->FindChild("Heading")->GetComponent<engine::UIRect>();
  ASSERT_NE(heading, nullptr);
  for (const char* entry : {"first entry", "after a restart"}) {
    SCOPED_TRACE(entry);
    ASSERT_EQ(game()->state(), State::Ready);
    EXPECT_TRUE(sweep->activeSelf());
    float lastFill = 0, brightest = 0, faintest = 1;
    bool sawLeft = false, sawMiddle = false, sawRight = false, hiddenInReady = false;
    int frames = 1;  // the frame that entered the stage
    for (; frames < 300; ++frames) {
      Step();
      if (game()->state() != State::Ready) break;
      brightest = std::max(brightest, heading->finalAlpha());
      if (frames > 60) faintest = std::min(faintest, heading->finalAlpha());
      EXPECT_GE(badge->fillAmount, lastFill) << "frame " << frames;
      lastFill = badge->fillAmount;
      if (!sweep->activeSelf()) {
        hiddenInReady = true;
        continue;
      }
      const float half = 0.5f * badge->node()->lossyScale().x * static_cast<float>(badge->width);
      const float x = sweep->position().x - badge->node()->position().x;  // from the badge's centre
      if (x < -half) {
        sawLeft = true;
        EXPECT_EQ(badge->fillAmount, 0.f) << "frame " << frames << ": the light has not reached the badge";
      } else if (x > half) {
        sawRight = true;
        EXPECT_EQ(badge->fillAmount, 1.f) << "frame " << frames << ": the light has passed the badge";
      } else if (std::abs(x) < 0.05f * half) {
        sawMiddle = true;
        EXPECT_NEAR(badge->fillAmount, 0.5f, 0.05f) << "the light is over the badge's middle";
      }
    }
    EXPECT_TRUE(sawLeft && sawMiddle && sawRight) << "the light swept the whole badge";
    EXPECT_TRUE(hiddenInReady) << "the light is hidden when its sweep ends, before play";
    EXPECT_EQ(brightest, 1.f) << "the banner shows in full";
    EXPECT_LT(faintest, 0.5f) << "the banner fades before play";
    EXPECT_EQ(game()->state(), State::Play);
    EXPECT_NEAR(frames / 60.f, 2.0f, 1.5f / 60.f) << "Ready lasts 2 s";
    TapShown("Restart");
  }
}

TEST_F(GameStageTest, AClearDoesNotVibrateWhenVibrationIsOff) {
  Start();
  store->SetInt("VibrationOn", 0);
  store->Save();
  Restart();
  ASSERT_FALSE(user()->vibrationOn());
  EnterStage(100);
  Clear(100);
  EXPECT_EQ(vibration.count, 0);
}

TEST_F(GameStageTest, TheBackKeyInEachState) {
  Start();
  EnterStage(100);
  ASSERT_EQ(game()->state(), State::Ready);
  Back();
  EXPECT_TRUE(popups()->isPopupEmpty()) << "ignored during the ready animation";
  WaitForPlay();
  Back();
  ASSERT_TRUE(popups()->IsActivePopup(PopupType::GamePause)) << "play opens the pause popup";
  Seconds(0.5f);
  Back();
  Seconds(0.3f);
  EXPECT_TRUE(popups()->isPopupEmpty()) << "the second press closes it";
  EXPECT_EQ(manager()->stage(), StageManager::Stage::Game) << "and play goes on";
  EXPECT_EQ(game()->state(), State::Play);

  // The pause popup's OK leaves the stage for the lobby.
  Back();
  Seconds(0.5f);
  TapInPopup("Ok");
  WaitForFade();
  EXPECT_EQ(manager()->stage(), StageManager::Stage::Lobby);
  EXPECT_EQ(lobby()->lastStageNum(), 100);

  EnterStage(100);
  WaitForPlay();
  SolveByDrags(100);
  ASSERT_EQ(game()->state(), State::WaitAutoMove);
  Back();
  EXPECT_TRUE(popups()->isPopupEmpty()) << "ignored while the truck drives";
  WaitForResult();
  Back();  // closes the result popup without a choice: to the lobby
  WaitForFade();
  EXPECT_EQ(manager()->stage(), StageManager::Stage::Lobby);
}

TEST_F(GameStageTest, HintsSpendACountOrAskForAVideo) {
  Start();
  store->SetInt("ItemHint", 2);
  store->Save();
  Restart();
  EnterStage(100);
  WaitForPlay();
  TapShown("Hint");
  EXPECT_EQ(user()->itemHint(), 1);
  EXPECT_TRUE(board()->isShowHint());
  OpenStore();  // what is on disk
  EXPECT_EQ(store->GetInt("ItemHint"), 1) << "the spent hint was saved";
  EXPECT_TRUE(game()->m_goItemHintCount->activeSelf());
  EXPECT_EQ(game()->m_goItemHintCountText->text, "1");

  Seconds(3);  // the hint ends
  ASSERT_FALSE(board()->isShowHint());
  TapShown("Hint");
  Seconds(3);
  ASSERT_EQ(user()->itemHint(), 0);
  EXPECT_TRUE(game()->m_goItemHintShowAd->activeSelf()) << "none left: the watch-a-video mark";
  EXPECT_FALSE(game()->m_goItemHintCount->activeSelf());

  // A video closed early grants nothing: the hint that played at once ends on its own time.
  const int shows = sdk.rewarded().shows;
  TapShown("Hint");
  EXPECT_TRUE(board()->isShowHint()) << "the hint plays at once";
  EXPECT_EQ(sdk.rewarded().shows, shows + 1) << "and a video is asked for";
  sdk.rewarded().Raise(engine::ads::AdEvent::Closed);
  int length = 0;
  for (; length < 600 && board()->isShowHint(); ++length) Step();
  ASSERT_GT(length, 60);

  // Watched to its reward shortly before the hint would end: the hint starts over and lasts
  // its whole length again.
  TapShown("Hint");
  EXPECT_EQ(sdk.rewarded().shows, shows + 2);
  Step(length - 30);
  WatchVideoToItsEnd();
  int after = 0;
  for (; after < 600 && board()->isShowHint(); ++after) Step();
  EXPECT_NEAR(after, length, 6) << "the video's reward starts the hint again from its start";
  EXPECT_EQ(user()->itemHint(), 0);
  OpenStore();
  EXPECT_EQ(store->GetInt("ItemHint"), 0);
}

// The prompt the screen shows for the board's swap state: 0 none, 1 the first tile, 2 the second.
int ShownSwapPrompt(const GameStage* game) {
  int shown = -1;
  for (size_t i = 0; i < game->m_goSwapState.size(); ++i)
    if (game->m_goSwapState[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : 99;
  return shown;
}

TEST_F(GameStageTest, SwapsSpendACountOrAskForAVideo) {
  Start();
  EnterStage(100);
  WaitForPlay();
  std::vector<engine::IntVec2> swappable;
  for (int y = 0; y < board()->mapInfo().countY; ++y)
    for (int x = 0; x < board()->mapInfo().countX; ++x)
      if (BoardRules::CanSwapFirst(board()->state().At({x, y}))) swappable.push_back({x, y});
  ASSERT_GE(swappable.size(), 2u);
  auto tapCell = [&](engine::IntVec2 cell) { TapAt(CellOnScreen(board(), cell)); };

  TapShown("Swap");
  EXPECT_EQ(user()->itemSwap(), 2);
  EXPECT_EQ(ShownSwapPrompt(game()), 1) << "the swap starts: choose the first tile";
  OpenStore();  // what is on disk
  EXPECT_EQ(store->GetInt("ItemSwap"), 2) << "the spent swap was saved";

  // A player with no swap left: the swap starts at once and a video is asked for; its reward
  // starts the choice again from the first tile, and nothing is spent.
  store->SetInt("ItemSwap", 0);
  store->Save();
  Restart();
  EnterStage(100);
  WaitForPlay();
  EXPECT_TRUE(game()->m_goItemSwapShowAd->activeSelf());
  const int shows = sdk.rewarded().shows;
  TapShown("Swap");
  EXPECT_EQ(ShownSwapPrompt(game()), 1) << "the swap starts at once";
  EXPECT_EQ(sdk.rewarded().shows, shows + 1) << "and a video is asked for";
  tapCell(swappable[0]);
  ASSERT_EQ(ShownSwapPrompt(game()), 2);
  WatchVideoToItsEnd();
  EXPECT_EQ(ShownSwapPrompt(game()), 1) << "the reward starts the swap again from its start";
  EXPECT_EQ(user()->itemSwap(), 0);
  tapCell(swappable[0]);
  tapCell(swappable[1]);
  EXPECT_EQ(ShownSwapPrompt(game()), 0) << "the granted swap is made";
  EXPECT_EQ(user()->itemSwap(), 0);
}

TEST_F(GameStageTest, ItemsAndUndoAreRefusedWhileASwapIsChosenOrAHintPlays) {
  Start();
  EnterStage(100);
  WaitForPlay();
  GameWaterPipe* b = board();
  // A slide first, so there is a move for undo to take back.
  const auto [from, to] = BoardRules::LegalSlides(b->state()).front();
  Drag(CellOnScreen(b, from), CellOnScreen(b, to));
  Seconds(0.4f);
  ASSERT_EQ(b->inputTileMoveInfo().size(), 1u);
  TapShown("Swap");
  ASSERT_EQ(b->swapState(), GameWaterPipe::SwapState::SelectA);
  EXPECT_TRUE(game()->m_goSwapState[1]->activeSelf()) << "the prompt for the first tile";
  TapShown("Hint");
  TapShown("Undo");
  Seconds(0.4f);
  EXPECT_EQ(b->inputTileMoveInfo().size(), 1u) << "undo is refused while a swap is chosen";
  EXPECT_TRUE(b->IsEmptyTile(from)) << "the slid tile stays where it went";
  EXPECT_EQ(b->swapState(), GameWaterPipe::SwapState::SelectA);
  EXPECT_FALSE(b->isShowHint());
  EXPECT_EQ(user()->itemHint(), 3);
  EXPECT_EQ(user()->itemSwap(), 2);

  Restart();
  EnterStage(100);
  WaitForPlay();
  TapShown("Hint");
  ASSERT_TRUE(board()->isShowHint());
  const int hints = user()->itemHint(), swaps = user()->itemSwap();
  TapShown("Swap");
  TapShown("Hint");
  EXPECT_EQ(board()->swapState(), GameWaterPipe::SwapState::None);
  EXPECT_EQ(user()->itemHint(), hints);
  EXPECT_EQ(user()->itemSwap(), swaps);
}

// The fire was put out on the stage before; the next stage, a replay and a stage picked in the
// lobby burn as on a fresh start.
TEST_F(GameStageTest, EveryStageLoadBurnsAfresh) {
  Start();
  EnterStage(100);
  WaitForPlay();
  ASSERT_TRUE(Burning(BgFire())) << "a fresh start burns";
  ASSERT_TRUE(Burning(EndTile()));
  SolveByDrags(100);
  WaitForResult();
  ASSERT_FALSE(Burning(BgFire())) << "put out by the truck";
  TapInPopup("Next");
  WaitForPlay();
  ASSERT_EQ(game()->stageNum(), 101);
  EXPECT_TRUE(Burning(BgFire())) << "the stage reached by Next";
  EXPECT_TRUE(Burning(EndTile()));
  Clear(101);
  TapInPopup("Restart");
  WaitForPlay();
  EXPECT_TRUE(Burning(BgFire())) << "a replay";
  EXPECT_TRUE(Burning(EndTile()));
}

// Every pack's game screen shows one of the background's burning buildings.
TEST_F(GameStageTest, EveryPacksBackgroundBuildingBurns) {
  Start();
  Seconds(2.5f);
  for (int stage = 100; stage <= 800; stage += 100) {
    lobby()->SetLastStageNum(stage);
    game()->InitStage(stage);
    manager()->ChangeStage(StageManager::Stage::Game);
    WaitForPlay();
    GameBg* bg = game()->m_goGameBg;
    ASSERT_GE(bg->aniIdx(), 0) << stage;
    ASSERT_LT(bg->aniIdx(), static_cast<int>(bg->aniNodes().size())) << stage << ": no such building";
    EXPECT_TRUE(Burning(BgFire())) << stage;
  }
}

// After Next an interstitial covers the new stage; its Ready must wait for the ad to close, or
// the player never meets it.
TEST_F(GameStageTest, TheNextStagesReadyWaitsForTheInterstitialToClose) {
  engine::ads::SimulatedAdsOptions o;
  o.loadDelaySeconds = 0;
  o.ownThread = false;
  o.seed = 1;
  engine::ads::SimulatedAdsSdk simulated(o);
  engine::ads::AdsScreenLayer layer(simulated);
  layer.Attach(engine);
  Start(&simulated);
  EnterStage(100);
  Clear(100);
  TapInPopup("Next");
  for (int i = 0; i < 120 && !simulated.fullscreenShowing(); ++i) Step();
  ASSERT_TRUE(simulated.fullscreenShowing());
  ASSERT_EQ(game()->stageNum(), 101);
  ASSERT_EQ(game()->state(), State::Ready);
  Seconds(5);
  EXPECT_EQ(game()->state(), State::Ready) << "the stage waits behind the ad";

  const auto overlay = simulated.Overlay(engine::Screen::width, engine::Screen::height);
  const auto* close = overlay.Find("close");
  ASSERT_NE(close, nullptr);
  TapAt({close->rect.x + close->rect.w / 2, close->rect.y + close->rect.h / 2});
  ASSERT_FALSE(simulated.fullscreenShowing());
  Seconds(1);
  EXPECT_EQ(game()->state(), State::Ready) << "the player sees Ready once the ad is gone";
  WaitForPlay();
  engine.ResetScene();  // before the SDK goes
}

TEST_F(GameStageTest, TheFirstClearOfATwentiethStageAwardsItemsOnce) {
  // Progress up to 118 makes 119, the 20th stage of its pack, the next one to clear. The award
  // raises a new player's 3 hints and 2 swaps to 4 and 4.
  SaveProgress(118);
  Start();
  EnterStage(119);
  Clear(119);
  EXPECT_EQ(user()->itemHint(), 4);
  EXPECT_EQ(user()->itemSwap(), 4);
  auto* result = static_cast<GameResultPopup*>(popups()->GetPopup(PopupType::GameResult));
  EXPECT_TRUE(result->m_goItemOn->activeSelf()) << "the result popup shows the award";
  TapInPopup("Restart");
  Seconds(0.3f);
  Clear(119);
  EXPECT_EQ(user()->itemHint(), 4) << "a replay awards nothing";
  EXPECT_FALSE(result->m_goItemOn->activeSelf());
}

TEST_F(GameStageTest, NextAfterTheLastStageOfTheLastPackReturnsToTheLobby) {
  SaveProgress(823);
  Start();
  EnterStage(824);
  Clear(824);
  TapInPopup("Next");
  WaitForFade();
  EXPECT_EQ(manager()->stage(), StageManager::Stage::Lobby);
  // No stage follows 824, so Next leaves the number as it was.
  EXPECT_EQ(game()->stageNum(), 824);
}

TEST_F(GameStageTest, RestartAfterTheRoadIsCompleteDoesNothing) {
  Start();
  EnterStage(100);
  WaitForPlay();
  SolveByDrags(100);
  ASSERT_FALSE(board()->isPlaying());
  const State before = game()->state();
  // Called directly and compared without a frame in between, so the check sees the call's own
  // effect and not a later change of state.
  game()->OnClickedRestart();
  EXPECT_EQ(game()->state(), before);
  EXPECT_FALSE(board()->isPlaying());
}

// The finger that completes the road is lifted after play has closed; the tile it moved must
// take its first drag when the same board plays again.
TEST_F(GameStageTest, AReplayOnTheSameBoardTakesTheFirstDrag) {
  Start();
  EnterStage(100);
  WaitForPlay();
  // The finger stays down for one second after the last slide, so the road completes and play
  // closes before the lift arrives.
  SolveByDrags(100, 1.0f);
  WaitForResult();
  TapInPopup("Restart");
  Seconds(0.3f);
  WaitForPlay();
  int waiting = 0;
  for (const auto& row : board()->tiles())
    for (const Tile* t : row) waiting += t->isMoveTile() ? 1 : 0;
  EXPECT_EQ(waiting, 0) << "a tile still believes its press made a slide";
  // Solving repeats the slides worked out from the stage's table, so a lost first drag would leave
  // the road incomplete and the wait for the result would fail.
  SolveByDrags(100);
  WaitForResult();
}

TEST_F(GameStageTest, AStageWithoutABoardOfAValidSizeGoesBackWithANotice) {
  Start();
  EnterStage(199);  // pack 1 has 25 stages: no layout
  EXPECT_EQ(game()->mapType(), GameValue::MapType::None);
  EXPECT_TRUE(popups()->IsActivePopup(PopupType::NoticeSimple));
  // At least one entry is asked for, so logging the same error again does not fail the test.
  EXPECT_GE(log.Count("[GameStage] Error stage 199 has no board of a valid size"), 1);
  Back();
  WaitForFade();
  EXPECT_EQ(manager()->stage(), StageManager::Stage::Lobby);
}

}  // namespace
}  // namespace gametest
