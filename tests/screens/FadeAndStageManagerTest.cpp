// The fader's halves and refusals, the delayed call, and the stage manager's blur, screen
// switch and daily reminder.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "effects/TweenController.h"
#include "localization/ExLocalization.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/services/notifications/FakeLocalNotifications.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UISprite.h"
#include "screens/FadeInOutManager.h"
#include "screens/GameStage.h"
#include "screens/LobbyStage.h"
#include "screens/StageManager.h"
#include "screens/WaitAndCallback.h"

using namespace firelane;

namespace {

// Holds a fader wired to an overlay whose tween controller starts with no tweens in it. Tests that
// need a fade lasting several frames call Timed before Init; without it the fader has nothing to
// play and only its frame waits remain.
class FadeTest : public testsupport::EngineTest {
 protected:
  FadeTest() {
    engine::Scene::BuildScope build(scene());
    fader = scene().CreateNode("FadeInOutManager")->AddComponent<FadeInOutManager>();
    overlay = scene().CreateNode("Fader");
    tween = overlay->AddComponent<TweenController>();
    fader->m_goTween = tween;
  }
  // A fade of `seconds` each way on the overlay's sprite.
  void Timed(float seconds) {
    // The sprite gives the alpha tween something to change and lets a test read the resulting
    // alpha back. Only tweenCloseAnim is filled, with one tween going from clear to opaque.
    auto* sprite = overlay->AddComponent<engine::UISprite>();
    auto* out = overlay->AddComponent<engine::TweenAlpha>();
    out->from = 0, out->to = 1, out->duration = seconds, out->ignoreTimeScale = false;
    // Disabled so the tween does not run from creation, before a fade has been asked for.
    out->SetEnabled(false);
    tween->tweenCloseAnim.emplace();
    tween->tweenCloseAnim->tweenAlphaList = {out};
    (void)sprite;
  }
  FadeInOutManager* fader = nullptr;
  engine::Node* overlay = nullptr;
  TweenController* tween = nullptr;
};

// Timed is not called, so no tween lengthens the fade. The count is exact on purpose: after one
// frame the overlay is up and the callback still waits, after the second it has run and the fader
// is idle again.
TEST_F(FadeTest, EmptyGroupsCallBackTwoFramesAfterTheRequest) {
  fader->Init();
  EXPECT_FALSE(overlay->activeSelf());
  int calls = 0;
  fader->PlayFadeOut([&] { ++calls; });
  EXPECT_TRUE(fader->isPlaying());
  Step();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(overlay->activeSelf()) << "shown once the first frame has passed";
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fader->isPlaying());
}

// A refused request is dropped, not queued: its callback is lost and one error line names the
// method that was called. The fade of 0.25 s takes about 15 frames at 60 a second, so 20 steps see
// the first one finish and would also expose a late second call.
TEST_F(FadeTest, ASecondRequestWithACallbackPendingIsRefused) {
  Timed(0.25f);
  fader->Init();
  int first = 0, second = 0;
  fader->PlayFadeOut([&] { ++first; });
  fader->PlayFadeOut([&] { ++second; });
  fader->PlayFadeIn([&] { ++second; });
  EXPECT_EQ(log.Count("[FadeInOutManager] Error PlayFadeOut callback != null"), 1);
  EXPECT_EQ(log.Count("[FadeInOutManager] Error PlayFadeIn callback != null"), 1);
  Step(20);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// A pending callback makes PlayFadeIn refuse, as the test above shows, so the fader has to clear
// its callback before calling it. Otherwise this nested request, the normal way to change screens
// under cover, would fail.
TEST_F(FadeTest, TheFadeOutsCallbackStartsTheFadeInInTheSameFrame) {
  Timed(0.25f);
  fader->Init();
  bool inStarted = false;
  // Minus one means the callback has not run yet; the loop below stops on the frame that changes
  // it.
  int frameOfCall = -1;
  fader->PlayFadeOut([&] {
    frameOfCall = engine::Time::frameCount;
    fader->PlayFadeIn(nullptr);
    // Sampled inside the callback, because by the next step the fade-in could have moved on. The
    // null callback leaves nothing pending although the fader is playing.
    inStarted = fader->isPlaying() && fader->hasPendingCallback() == false;
  });
  // About 15 frames are needed; the cap of 30 turns a callback that never comes into a failed
  // assertion instead of an endless loop.
  for (int i = 0; i < 30 && frameOfCall < 0; ++i) Step();
  ASSERT_GE(frameOfCall, 0);
  EXPECT_TRUE(inStarted);
  EXPECT_TRUE(fader->isPlaying());
  // The covered screen stays covered: the fade-out reached full alpha before the change.
  EXPECT_FLOAT_EQ(overlay->GetComponent<engine::UISprite>()->color.a, 1.f);
  Step(30);
  EXPECT_FALSE(fader->isPlaying());
}

// The second request comes 10 frames in. After 25 more, 35 frames (0.58 s) have passed since the
// first request but only 0.42 s since the second, so silence proves that the first was replaced.
// Ten more frames bring the second to 0.58 s, past its 0.5 s wait. Its factor of ten shows which
// callback ran: 0.8 becomes 8, while the first would have given 0.3.
TEST_F(FadeTest, TheLatestDelayedCallAloneRunsWithItsValue) {
  auto* wait = scene().CreateNode("wait")->AddComponent<WaitAndCallback>();
  Step();
  std::vector<float> heard;
  wait->SetCallback(0.5f, 0.3f, [&](float v) { heard.push_back(v); });
  Step(10);
  wait->SetCallback(0.5f, 0.8f, [&](float v) { heard.push_back(v * 10); });
  Step(25);
  EXPECT_TRUE(heard.empty()) << "the second wait started afresh";
  Step(10);
  EXPECT_EQ(heard, (std::vector<float>{8.f}));
}

// Routes local notifications to a fake that records them, and gives the manager a blur but no
// screens; a test that needs screens attaches its own.
class StageManagerTest : public testsupport::EngineTest {
 protected:
  StageManagerTest() {
    engine::LocalNotifications::SetCurrent(&notifications);
    engine::Scene::BuildScope build(scene());
    engine::Node* n = scene().CreateNode("StageManager");
    blur = n->AddComponent<engine::CameraBlur>();
    manager = n->AddComponent<StageManager>();
    manager->m_goCameraBlur = blur;
  }
  // This body runs before the members are destroyed, so the current service is reset while the
  // fake still exists. The engine belongs to the base class and outlives the fake.
  ~StageManagerTest() override { engine::LocalNotifications::SetCurrent(nullptr); }
  engine::FakeLocalNotifications notifications;
  engine::CameraBlur* blur = nullptr;
  StageManager* manager = nullptr;
};

TEST_F(StageManagerTest, BlurPresetsAreAppliedOnceAndSwitchedOff) {
  EXPECT_FALSE(blur->enabled()) << "off from creation";
  manager->SetBlur(StageManager::BlurType::Strong);
  EXPECT_TRUE(blur->enabled());
  EXPECT_EQ(blur->downsample, 2);
  EXPECT_EQ(blur->iterations, 2);
  blur->downsample = 9;  // a second request of the same preset changes nothing
  manager->SetBlur(StageManager::BlurType::Strong);
  EXPECT_EQ(blur->downsample, 9);
  manager->SetBlur(StageManager::BlurType::None);
  EXPECT_FALSE(blur->enabled());
  manager->SetBlur(StageManager::BlurType::Weak);
  EXPECT_TRUE(blur->enabled());
  EXPECT_EQ(blur->downsample, 1);
  EXPECT_EQ(blur->iterations, 1);
  // Weak has replaced Strong as the current preset, so Strong is no longer a repeat and its values
  // are written again.
  manager->SetBlur(StageManager::BlurType::Strong);
  EXPECT_EQ(blur->downsample, 2);
  EXPECT_EQ(blur->iterations, 2);
}

TEST_F(StageManagerTest, AnInvalidStageIsRecordedAndChangesNoScreen) {
  {
    engine::Scene::BuildScope build(scene());
    manager->m_goLobbyStage = scene().CreateNode("lobby")->AddComponent<LobbyStage>();
    manager->m_goGameStage = scene().CreateNode("game")->AddComponent<GameStage>();
  }
  engine::Node* lobby = manager->m_goLobbyStage->node();
  engine::Node* game = manager->m_goGameStage->node();
  // Either screen shown, or both (as no switch would leave them): the invalid stage touches neither.
  for (const auto& [lobbyShown, gameShown] : {std::pair{true, false}, {false, true}, {true, true}}) {
    // The screens are set directly, not through the manager, so combinations its own switches
    // would not produce can be tried too.
    lobby->SetActive(lobbyShown);
    game->SetActive(gameShown);
    manager->ChangeStage(StageManager::Stage::Invalid);
    EXPECT_EQ(manager->stage(), StageManager::Stage::Invalid);
    EXPECT_EQ(lobby->activeSelf(), lobbyShown);
    EXPECT_EQ(game->activeSelf(), gameShown);
  }
  EXPECT_EQ(game->GetComponent<GameStage>()->state(), GameStage::State::None) << "the game screen was not started";
  EXPECT_EQ(lobby->GetComponent<LobbyStage>()->page(), LobbyStage::Page::None) << "nor the lobby";
  EXPECT_TRUE(notifications.scheduled.empty());
}

TEST_F(StageManagerTest, EachEntryToAStageLeavesOneReminderFromThatEntry) {
  manager->ChangeStage(StageManager::Stage::Game);
  ASSERT_EQ(notifications.scheduled.size(), 1u);
  // A copy, since the next entry replaces what the fake holds and this reminder is still compared
  // below.
  const engine::LocalNotification first = notifications.scheduled[0];
  manager->ChangeStage(StageManager::Stage::Game);
  ASSERT_EQ(notifications.scheduled.size(), 1u) << "the first reminder was cancelled";
  // Each entry cancels before it schedules, even the first, when nothing was waiting; hence two
  // cancels for two entries.
  EXPECT_EQ(notifications.cancelAllCount, 2);
  for (const auto& n : {first, notifications.scheduled[0]}) {
    // Two outcomes are accepted: a day (86400 s) goes with text 126, a day and a minute (86460 s)
    // with text 127. The delay therefore tells which title to expect.
    EXPECT_TRUE(n.delaySeconds == 86400 || n.delaySeconds == 86460) << n.delaySeconds;
    EXPECT_EQ(n.title, ExLocalization::Instance()->GetString(n.delaySeconds == 86400 ? "126" : "127"));
    EXPECT_FALSE(n.title.empty());
    EXPECT_EQ(n.message, " ");
    EXPECT_EQ(n.accent, (engine::Color{0, 0.6f, 1, 1}));
    EXPECT_FALSE(n.silent);
  }
  manager->ChangeStage(StageManager::Stage::Lobby);
  EXPECT_EQ(notifications.scheduled.size(), 1u) << "returning to the lobby keeps the reminder";
}

}  // namespace
