/*
 * Drives the ad manager frame by frame against the SDK's test double and checks what it asks of
 * the SDK, what it reports to callbacks and what it logs. A test raises SDK events by hand; for
 * the rewarded video and a closed interstitial the manager only records them, and the next Step
 * acts on them. Log lines pass through a queue that gives up one line a frame, so tests that read
 * the log step or drain first. Most tests start with Init, which gets start-up out of the way so
 * that later counts begin from a known state.
 */
#include <string>
#include <vector>

#include "AdsTestFixture.h"
#include "platform/core/Application.h"

using engine::ads::AdEvent;
using firelane::AdwareManager;
using firelane::ShowAdResult;

namespace {

struct Result {
  ShowAdResult ret;
  std::string message;
  bool operator==(const Result&) const = default;
};

class AdwareManagerTest : public adstest::AdsTest {
 protected:
  // Initialised, with the start-up log lines already written.
  void Init() {
    // The first frame initialises the ads and queues log lines, Drain writes them out, and Clear
    // then lets log counts start from zero.
    Step();
    Drain();
    log.Clear();
  }
  // Shows the rewarded video with a callback that records its results.
  void ShowVideo() {
    // Results are appended, not overwritten, so a callback that ran twice would show up as a
    // second entry.
    ads->ShowAdmobVideo([this](ShowAdResult r, const std::string& m) { results.push_back({r, m}); });
  }
  std::vector<Result> results;
};

TEST_F(AdwareManagerTest, InitialisesAtTheEndOfTheFirstFrameAndRequestsAllThreeAds) {
  // Nothing has run yet, which is what lets the fixture assign the SDK and the settings after
  // adding the component.
  EXPECT_EQ(sdk.initializeCount(), 0);
  Step();
  EXPECT_EQ(sdk.initializeCount(), 1);
  EXPECT_EQ(sdk.appId(), "app-1");
  auto banner = sdk.banner();
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->unitId, "unit-banner");
  EXPECT_EQ(banner->size.width, 320);
  EXPECT_EQ(banner->size.height, 50);
  EXPECT_EQ(banner->position, engine::ads::AdPosition::Bottom);
  EXPECT_EQ(banner->loads, 1);
  EXPECT_EQ(banner->hides, 1);  // loaded hidden: shown only when the game asks
  EXPECT_EQ(banner->shows, 0);
  ASSERT_TRUE(sdk.interstitial());
  EXPECT_EQ(sdk.interstitial()->unitId, "unit-interstitial");
  EXPECT_EQ(sdk.interstitial()->loads, 1);
  EXPECT_EQ(sdk.rewarded().loads, 1);
  EXPECT_EQ(sdk.rewarded().lastUnitId(), "unit-rewarded");
  EXPECT_EQ(sdk.rewarded().handlerSets, 1);
  // The x of 380 centres the banner: (1080 - 320) / 2.
  EXPECT_TRUE(log.Contains("[debug] BannerSize:(320.00/50.00), screenSize:(1080.00/1920.00), Pos:(380.00/1826.00)"));
  // The InitAdware line was only queued by the first frame; it takes another one to be written.
  Step();
  EXPECT_TRUE(log.Contains("[ShowAd] Log:InitAdware"));
}

struct VideoCase {
  const char* name;
  std::vector<AdEvent> events;
  Result expected;
  std::string failureLeft;  // failure message still pending afterwards
};

// GoogleTest finds this by name and prints the case's name instead of its raw bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class RewardedVideoEnding : public AdwareManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoEnding, ReachesTheCallbackOnTheNextFrameAndRequestsTheNextVideo) {
  const VideoCase& c = GetParam();
  Init();
  sdk.rewarded().loaded = true;
  ShowVideo();
  EXPECT_EQ(sdk.rewarded().shows, 1);
  // The message goes along with every event, but only a failed load keeps it: WatchedToItsEnd
  // expects nothing left over.
  for (AdEvent e : c.events) sdk.rewarded().Raise(e, "No fill.");
  EXPECT_TRUE(results.empty());  // nothing reacts on the SDK's side
  // Taken after the events and before the frame, so the one extra load below can only come from
  // handling the close.
  const int loads = sdk.rewarded().loads;
  Step();
  EXPECT_EQ(results, std::vector<Result>{c.expected});
  EXPECT_EQ(sdk.rewarded().loads, loads + 1);
  auto after = ads->recorded();
  // A reported failure is used up, as in ClosedAfterAFailedLoad. A rewarded close doesn't touch
  // it, so RewardedAfterAFailedLoad still holds "No fill." here.
  EXPECT_EQ(after.m_rewardVideoLoadFail, c.failureLeft);
  EXPECT_FALSE(after.m_rewardVideoClosed);
  EXPECT_FALSE(after.m_rewardVideoEnded);
  // The callback was dropped: a later close reaches nobody but still asks for a video.
  sdk.rewarded().Raise(AdEvent::Closed);
  Step();
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(sdk.rewarded().loads, loads + 2);
}

// The last argument names each instance after its case, so the names must be unique and hold only
// characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedVideoEnding,
    ::testing::Values(
        VideoCase{"WatchedToItsEnd", {AdEvent::Started, AdEvent::Rewarded, AdEvent::Closed}, {ShowAdResult::ShowOk, ""}, ""},
        VideoCase{"ClosedEarly", {AdEvent::Started, AdEvent::Closed}, {ShowAdResult::Closed, ""}, ""},
        VideoCase{"ClosedAfterAFailedLoad", {AdEvent::FailedToLoad, AdEvent::Closed}, {ShowAdResult::ShowFail, "No fill."}, ""},
        // A reward wins over a pending failure, which waits for a later close without reward.
        VideoCase{"RewardedAfterAFailedLoad", {AdEvent::FailedToLoad, AdEvent::Rewarded, AdEvent::Closed},
                  {ShowAdResult::ShowOk, ""}, "No fill."}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdwareManagerTest, CloseWithNoPendingCallbackStillRequestsTheNextVideo) {
  Init();
  const int loads = sdk.rewarded().loads;
  sdk.rewarded().Raise(AdEvent::Closed);
  Step();
  EXPECT_EQ(sdk.rewarded().loads, loads + 1);
  Drain();
  EXPECT_TRUE(log.Contains("[ShowAd] Log:HandleRewardBasedVideoClosed"));
  // False says that no reward came before the close. The line is queued behind others, hence the
  // Drain above.
  EXPECT_TRUE(log.Contains("[ShowAd] Log:EndAdmobVideo:False"));
}

TEST_F(AdwareManagerTest, ANewShowReplacesThePendingCallback) {
  Init();
  bool firstCalled = false;
  ads->ShowAdmobVideo([&](ShowAdResult, const std::string&) { firstCalled = true; });
  ShowVideo();
  // A close without a reward gives Closed, and only to the callback set last; the first is dropped
  // without being told.
  sdk.rewarded().Raise(AdEvent::Closed);
  Step();
  EXPECT_FALSE(firstCalled);
  EXPECT_EQ(results, (std::vector<Result>{{ShowAdResult::Closed, ""}}));
}

TEST_F(AdwareManagerTest, BannerAskedForEveryFrameIsShownOnceAfterItLoads) {
  Init();
  auto banner = sdk.banner();
  // Asking before the load has finished neither shows the banner nor logs, so the game may ask
  // every frame.
  for (int i = 0; i < 5; ++i) {
    ads->InGameBannerShow();
    Step();
  }
  EXPECT_EQ(banner->shows, 0);
  EXPECT_FALSE(ads->inGameBannerShow());
  banner->Raise(AdEvent::Loaded);
  for (int i = 0; i < 10; ++i) {
    ads->InGameBannerShow();
    Step();
  }
  EXPECT_EQ(banner->shows, 1);
  EXPECT_TRUE(ads->inGameBannerShow());
  // Fifteen requests leave one line: the five early ones and the nine after the banner is up write
  // nothing.
  EXPECT_EQ(log.Count("InGameBannerShow"), 1);
  ads->InGameBannerHide();
  // The first hide came from start-up, where the banner is loaded hidden; this call adds the
  // second.
  EXPECT_EQ(banner->hides, 2);
  EXPECT_FALSE(ads->inGameBannerShow());
}

TEST_F(AdwareManagerTest, FailedBannerIsNeverShown) {
  Init();
  sdk.banner()->Raise(AdEvent::FailedToLoad, "No fill.");
  ads->InGameBannerShow();
  ads->InGameBannerHide();
  EXPECT_EQ(sdk.banner()->shows, 0);
  // Still the single hide from start-up: hiding a banner that failed doesn't reach the SDK.
  EXPECT_EQ(sdk.banner()->hides, 1);
  EXPECT_EQ(sdk.banner()->loads, 1);  // no retry
}

TEST_F(AdwareManagerTest, InterstitialIsCountedButNotShownBeforeItLoads) {
  Init();
  auto first = sdk.interstitial();
  ads->InterstitialShow();
  EXPECT_EQ(first->shows, 0);
  // The counter follows requests, not ads on screen, so it rises although nothing was shown.
  EXPECT_EQ(ads->ShowInterstitialCount(), 1);
  EXPECT_FALSE(ads->interstitialShow());

  first->Raise(AdEvent::Loaded);
  ads->InterstitialShow();
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(ads->ShowInterstitialCount(), 2);
  EXPECT_TRUE(ads->interstitialShow());

  first->Raise(AdEvent::Closed);
  EXPECT_TRUE(ads->interstitialShow());  // handled by the next update
  Step();
  EXPECT_FALSE(ads->interstitialShow());
  // The double lists every interstitial ever created: the closed one and its replacement. An
  // interstitial is used once, then destroyed and replaced.
  ASSERT_EQ(sdk.interstitials().size(), 2u);
  EXPECT_TRUE(first->destroyed);
  auto second = sdk.interstitial();
  EXPECT_EQ(second->loads, 1);
  ads->InterstitialShow();  // the new one has not loaded yet
  EXPECT_EQ(second->shows, 0);
  EXPECT_EQ(ads->ShowInterstitialCount(), 3);
}

TEST_F(AdwareManagerTest, FailedInterstitialIsNotRetried) {
  Init();
  sdk.interstitial()->Raise(AdEvent::Loaded);
  // The failure comes after a successful load and cancels it, so the show below must do nothing.
  sdk.interstitial()->Raise(AdEvent::FailedToLoad, "Network error.");
  // Ten frames give a retry ample time to appear, were there one.
  Step(10);
  ads->InterstitialShow();
  EXPECT_EQ(sdk.interstitial()->shows, 0);
  EXPECT_EQ(sdk.interstitials().size(), 1u);
  EXPECT_EQ(sdk.interstitial()->loads, 1);
}

TEST_F(AdwareManagerTest, TenQueuedLinesLeaveOverTenFramesOldestFirst) {
  Init();
  for (int i = 0; i < 10; ++i) ads->AddLog("line " + std::to_string(i));
  for (int i = 0; i < 10; ++i) {
    Step();
    // ASSERT rather than EXPECT, since the next line reads the last log entry and needs one to
    // exist.
    ASSERT_EQ(log.Count("[ShowAd] Log:"), i + 1) << "frame " << i;
    EXPECT_EQ(log.lines().back().text, "[ShowAd] Log:line " + std::to_string(i));
  }
  // Extra frames on an empty queue must not write a line again.
  Step(3);
  EXPECT_EQ(log.Count("[ShowAd] Log:"), 10);
}

TEST_F(AdwareManagerTest, QueueDrainsInAReleaseBuildWithoutWriting) {
  Init();
  // The flag is global, so it is set back before the checks. The queue must shrink in a release
  // build too, or it would grow for as long as the game runs.
  engine::Application::SetDevelopmentBuild(false);
  ads->AddLog("quiet");
  Step();
  engine::Application::SetDevelopmentBuild(true);
  EXPECT_TRUE(ads->recorded().m_logs.empty());
  EXPECT_FALSE(log.Contains("quiet"));
}

struct ClickCase {
  const char* name;
  bool loaded;
  const char* pendingFailure;
  AdwareManager::AdResult expected;
  const char* message;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickedShowAd : public AdwareManagerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickedShowAd, AnswersAtOnceWhenNoVideoIsLoaded) {
  const ClickCase& c = GetParam();
  Init();
  sdk.rewarded().loaded = c.loaded;
  // Tests the first character, so an empty string means that no failure is raised.
  if (*c.pendingFailure) sdk.rewarded().Raise(AdEvent::FailedToLoad, c.pendingFailure);
  std::vector<std::pair<AdwareManager::AdResult, std::string>> got;
  // Read after the failure event, so the extra load expected below belongs to the click alone.
  const int loads = sdk.rewarded().loads;
  ads->OnClickedShowAd([&](AdwareManager::AdResult r, const std::string& m) { got.emplace_back(r, m); });
  if (c.loaded) {
    // With a video loaded, the answer has to wait until the close is handled in the Step below.
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(sdk.rewarded().shows, 1);
    sdk.rewarded().Raise(AdEvent::Rewarded);
    sdk.rewarded().Raise(AdEvent::Closed);
    Step();
  } else {
    EXPECT_EQ(sdk.rewarded().loads, loads + 1);
    EXPECT_EQ(sdk.rewarded().shows, 0);
    // The click has handed over the pending message and cleared it, so a later click can't report
    // the same failure again.
    EXPECT_EQ(ads->recorded().m_rewardVideoLoadFail, "");
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, c.expected);
  EXPECT_EQ(got[0].second, c.message);
}

// "Loading Error" is the answer when no video is loaded and no failure is pending; a recorded
// message such as "Timeout" takes its place.
INSTANTIATE_TEST_SUITE_P(
    Ads, ClickedShowAd,
    ::testing::Values(ClickCase{"NothingLoaded", false, "", AdwareManager::AdResult::RewardFail, "Loading Error"},
                      ClickCase{"LoadFailed", false, "Timeout", AdwareManager::AdResult::RewardFail, "Timeout"},
                      ClickCase{"Watched", true, "", AdwareManager::AdResult::RewardOk, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdwareManagerTest, InstIsFoundByNameAndForgottenWithItsObject) {
  EXPECT_EQ(AdwareManager::Inst(), ads);
  Step();
  scene().Destroy(node);
  // The check waits for a frame after Destroy, when the object is gone and Inst must no longer
  // return it.
  Step();
  EXPECT_EQ(AdwareManager::Inst(), nullptr);
}

TEST_F(AdwareManagerTest, DestroyingTheManagerDestroysItsBannerAndInterstitial) {
  Init();
  // Both are fetched before the manager goes, so that their destroyed flags can be read
  // afterwards.
  auto banner = sdk.banner();
  auto interstitial = sdk.interstitial();
  scene().Destroy(node);
  Step();
  EXPECT_TRUE(banner->destroyed);
  EXPECT_TRUE(interstitial->destroyed);
  // The shared video outlives the manager; its handlers still record harmlessly.
  EXPECT_TRUE(sdk.rewarded().Raise(AdEvent::Closed));
}

TEST_F(AdwareManagerTest, AddToKeepsTheScenesOneManagerOrMakesIt) {
  EXPECT_EQ(firelane::AdwareManager::AddTo(scene()), ads);
  // This destroys the fixture's own manager, so `ads` and `node` must not be used from here on.
  engine.ResetScene();
  firelane::AdwareManager* made = firelane::AdwareManager::AddTo(scene());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node()->name(), "AdwareManager");
  EXPECT_EQ(firelane::AdwareManager::AddTo(scene()), made);
  EXPECT_EQ(firelane::AdwareManager::Inst(), made);
}

}  // namespace
