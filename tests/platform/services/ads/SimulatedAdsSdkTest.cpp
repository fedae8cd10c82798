/*
 * Drives the simulated ads SDK as a game would and compares the events it raises with exact,
 * ordered lists. Tests with the `Manual()` options move time by hand: handlers are set, a load is
 * requested, and `AdvanceTime` carries the clock to the moment under test. Handlers write into a
 * `Journal`, which is locked because the SDK normally raises events on a thread of its own while
 * the test reads from another. After a show, tap or close, a test lets the SDK catch up with
 * `WaitIdle`, `AdvanceTime` or, without that thread, `Poll` before it reads the journal.
 */
#include "platform/services/FakeSafeArea.h"
#include "platform/services/ads/SimulatedAdsSdk.h"

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace {

using namespace engine::ads;

// Events in arrival order, with the thread each came on.
class Journal {
 public:
  // The callback keeps its own copy of the text but only a pointer to the journal, so the journal
  // must be alive whenever the callback runs.
  std::function<void()> Note(std::string what) {
    return [this, what] { Add(what); };
  }
  // Both lists grow under one lock, so entry i of the threads belongs to entry i of the events.
  void Add(const std::string& what) {
    std::lock_guard l(m_mutex);
    m_events.push_back(what);
    m_threads.push_back(std::this_thread::get_id());
  }
  // Hands out a copy made under the lock, so a test can compare it while more events arrive.
  std::vector<std::string> events() const {
    std::lock_guard l(m_mutex);
    return m_events;
  }
  // An empty journal answers false, so a test in which nothing arrived cannot pass as "off the
  // thread".
  bool AllOffThread(std::thread::id main) const {
    std::lock_guard l(m_mutex);
    for (auto id : m_threads)
      if (id == main) return false;
    return !m_threads.empty();
  }
  // A failure's message becomes part of its entry, as in "failed:No fill.", so comparing lists
  // checks the text too.
  AdHandlers Handlers() {
    AdHandlers h;
    h.loaded = Note("loaded");
    h.failedToLoad = [this](const std::string& m) { Add("failed:" + m); };
    h.opening = Note("opening");
    h.closed = Note("closed");
    h.leavingApplication = Note("leaving");
    return h;
  }
  // Adds "started" and "rewarded" to the plain ad events; the reward's content is not recorded.
  RewardedHandlers Rewarded() {
    RewardedHandlers h;
    h.loaded = Note("loaded");
    h.failedToLoad = [this](const std::string& m) { Add("failed:" + m); };
    h.opening = Note("opening");
    h.started = Note("started");
    h.rewarded = [this](const Reward&) { Add("rewarded"); };
    h.closed = Note("closed");
    h.leavingApplication = Note("leaving");
    return h;
  }

 private:
  // Mutable so that the const readers can lock it.
  mutable std::mutex m_mutex;
  std::vector<std::string> m_events;
  std::vector<std::thread::id> m_threads;
};

using Events = std::vector<std::string>;

class SimulatedAds : public ::testing::Test {
 protected:
  SimulatedAds() { engine::Log::SetConsoleEnabled(false); }
  ~SimulatedAds() override { engine::Log::SetConsoleEnabled(true); }
  // The load delay of 0.8 s and the reward time of 5 s are what the `AdvanceTime` steps in the
  // tests are chosen around; change them together.
  static SimulatedAdsOptions Manual(double failureShare = 0) {
    SimulatedAdsOptions o;
    o.manualClock = true;
    o.loadDelaySeconds = 0.8;
    o.rewardSeconds = 5;
    o.failureShare = failureShare;
    o.failureMessages = {"No fill."};
    o.density = 2;
    o.seed = 7;
    return o;
  }
  // A fixture member outlives the SDK that a test body creates as a local, so handlers pointing
  // here stay valid until the SDK is gone.
  Journal journal;
};

TEST_F(SimulatedAds, LoadsFinishAfterTheDelayOnTheSdksThread) {
  SimulatedAdsSdk sdk(Manual());
  auto banner = sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
  banner->SetHandlers(journal.Handlers());
  banner->Load({});
  banner->Load({});  // a second request while loading is one load
  // 0.5 s is short of the 0.8 s delay; the next 0.4 s brings the clock to 0.9 s, past it.
  sdk.AdvanceTime(0.5);
  EXPECT_TRUE(journal.events().empty());
  sdk.AdvanceTime(0.4);
  EXPECT_EQ(journal.events(), Events{"loaded"});
  EXPECT_TRUE(journal.AllOffThread(std::this_thread::get_id()));
}

TEST_F(SimulatedAds, AShareOfLoadsFailsWithAMessage) {
  // Shares of 0 and 1 leave nothing to chance, so each has one exact outcome.
  for (double share : {0.0, 1.0}) {
    SimulatedAdsSdk sdk(Manual(share));
    Journal j;
    sdk.rewardedVideo().SetHandlers(j.Rewarded());
    sdk.rewardedVideo().Load({}, "r");
    sdk.AdvanceTime(1);
    EXPECT_EQ(j.events(), Events{share > 0 ? "failed:No fill." : "loaded"});
    EXPECT_EQ(sdk.rewardedVideo().IsLoaded(), share == 0);
  }
  SimulatedAdsSdk sdk(Manual(0.5));
  int failed = 0;
  AdHandlers h;
  h.failedToLoad = [&](const std::string&) { ++failed; };  // SDK thread only; read after WaitIdle
  for (int i = 0; i < 200; ++i) {
    auto ad = sdk.CreateInterstitial("i");
    ad->SetHandlers(h);
    ad->Load({});
    sdk.AdvanceTime(1);
  }
  // Half of 200 loads is 100 expected failures, with a standard deviation of about 7; the bounds
  // lie more than five deviations away on either side.
  EXPECT_GT(failed, 60);
  EXPECT_LT(failed, 140);
}

TEST_F(SimulatedAds, BannerSitsCentredAtTheBottomWhileShown) {
  SimulatedAdsSdk sdk(Manual());
  auto banner = sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
  EXPECT_EQ(banner->widthInPixels(), 640);
  EXPECT_EQ(banner->heightInPixels(), 100);
  banner->Load({});
  // Hidden while still loading, the banner must stay out of the overlay even once loaded, until
  // `Show`.
  banner->Hide();
  sdk.AdvanceTime(1);
  EXPECT_EQ(sdk.Overlay(1080, 1920).Find("banner"), nullptr);
  banner->Show();
  const auto overlay = sdk.Overlay(1080, 1920);
  const OverlayItem* item = overlay.Find("banner");
  ASSERT_NE(item, nullptr);
  // At density 2 the 320 x 50 banner is 640 x 100 pixels, so x is (1080 - 640) / 2 = 220 and y is
  // 1920 - 100 = 1820.
  EXPECT_EQ(item->rect.x, 220);
  EXPECT_EQ(item->rect.y, 1820);
  EXPECT_EQ(item->rect.w, 640);
  EXPECT_EQ(item->rect.h, 100);
  EXPECT_FALSE(overlay.blocksInput);
  EXPECT_FALSE(sdk.Tap(10, 10, 1080, 1920));  // the game's, not the banner's
  // Set only after the load, so the journal holds the tap's events and no "loaded".
  banner->SetHandlers(journal.Handlers());
  EXPECT_TRUE(sdk.Tap(540, 1870, 1080, 1920));
  sdk.WaitIdle();
  EXPECT_EQ(journal.events(), (Events{"opening", "leaving"}));
  banner->Destroy();
  EXPECT_EQ(sdk.Overlay(1080, 1920).Find("banner"), nullptr);
}

// Without a density setting a banner takes the share of the screen it takes on a phone 360
// units wide, whatever the window's size.
TEST_F(SimulatedAds, BannerFollowsTheScreensWidthWithoutADensitySetting) {
  SimulatedAdsOptions o = Manual();
  o.density = 0;
  for (int width : {540, 1080, 1440}) {
    SimulatedAdsSdk sdk(o);
    engine::FakeSafeArea screen(width, width * 16 / 9);
    sdk.SetSafeArea(&screen);
    auto banner = sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    // At width 1080 the scale is 1080 / 360 = 3, giving 960 x 150; at 540 it is 1.5, giving 480 x
    // 75.
    EXPECT_FLOAT_EQ(banner->widthInPixels(), 320.f * static_cast<float>(width) / 360.f) << width;
    EXPECT_FLOAT_EQ(banner->heightInPixels(), 50.f * static_cast<float>(width) / 360.f) << width;
    // `screen` is destroyed before `sdk`, so its pointer is withdrawn first.
    sdk.SetSafeArea(nullptr);
  }
}

TEST_F(SimulatedAds, DestroyedAdsRaiseNothingMore) {
  SimulatedAdsSdk sdk(Manual());
  auto ad = sdk.CreateInterstitial("i");
  ad->SetHandlers(journal.Handlers());
  ad->Load({});
  ad->Destroy();
  // Well past the 0.8 s at which the pending load would have finished.
  sdk.AdvanceTime(5);
  EXPECT_TRUE(journal.events().empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(SimulatedAds, InterstitialShowsOnceFullScreenUntilClosed) {
  SimulatedAdsSdk sdk(Manual());
  auto ad = sdk.CreateInterstitial("i");
  ad->SetHandlers(journal.Handlers());
  ad->Show();  // not loaded: nothing
  sdk.WaitIdle();
  EXPECT_FALSE(sdk.fullscreenShowing());
  ad->Load({});
  sdk.AdvanceTime(1);
  ad->Show();
  sdk.WaitIdle();
  EXPECT_FALSE(ad->IsLoaded());  // used up by showing
  // Kept in a variable because `close` points into it.
  const auto overlay = sdk.Overlay(1080, 1920);
  ASSERT_NE(overlay.Find("interstitial"), nullptr);
  const OverlayItem* close = overlay.Find("close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(overlay.blocksInput);
  EXPECT_TRUE(sdk.Tap(540, 960, 1080, 1920));  // taken, but not a close
  EXPECT_TRUE(sdk.fullscreenShowing());
  EXPECT_TRUE(sdk.Tap(close->rect.x + 1, close->rect.y + 1, 1080, 1920));
  sdk.WaitIdle();
  EXPECT_FALSE(sdk.fullscreenShowing());
  EXPECT_EQ(journal.events(), (Events{"loaded", "opening", "closed"}));
  // No second load was made, so the used ad must not appear again.
  ad->Show();
  sdk.WaitIdle();
  EXPECT_FALSE(sdk.fullscreenShowing());
}

TEST_F(SimulatedAds, RewardedVideoGrantsTheRewardOnlyWhenTheCountdownRunsOut) {
  SimulatedAdsSdk sdk(Manual());
  auto& video = sdk.rewardedVideo();
  video.SetHandlers(journal.Rewarded());
  video.Load({}, "r");
  sdk.AdvanceTime(1);
  video.Show();
  sdk.WaitIdle();
  EXPECT_FALSE(video.IsLoaded());
  EXPECT_EQ(sdk.Overlay(1080, 1920).Find("countdown")->text, "Reward in 5");
  // Two of the five seconds leave 3; the later step of 3 s reaches exactly 5, which already counts
  // as run out.
  sdk.AdvanceTime(2);
  EXPECT_EQ(sdk.Overlay(1080, 1920).Find("countdown")->text, "Reward in 3");
  EXPECT_EQ(journal.events(), (Events{"loaded", "opening", "started"}));
  sdk.AdvanceTime(3);
  EXPECT_EQ(sdk.Overlay(1080, 1920).Find("countdown")->text, "Reward granted");
  EXPECT_TRUE(sdk.CloseFullscreen());
  sdk.WaitIdle();
  EXPECT_EQ(journal.events(), (Events{"loaded", "opening", "started", "rewarded", "closed"}));
}

TEST_F(SimulatedAds, RewardedVideoClosedEarlyGrantsNothing) {
  SimulatedAdsSdk sdk(Manual());
  auto& video = sdk.rewardedVideo();
  video.SetHandlers(journal.Rewarded());
  video.Load({}, "r");
  sdk.AdvanceTime(1);
  video.Show();
  // Stops 0.1 s short of the reward; the 10 s after closing show that the countdown does not go on
  // to grant it.
  sdk.AdvanceTime(4.9);
  EXPECT_TRUE(sdk.CloseFullscreen());
  sdk.AdvanceTime(10);
  EXPECT_EQ(journal.events(), (Events{"loaded", "opening", "started", "closed"}));
  EXPECT_EQ(sdk.Overlay(1080, 1920).items.size(), 0u);
}

TEST_F(SimulatedAds, RealClockDeliversWithoutBeingDriven) {
  SimulatedAdsOptions o;
  o.loadDelaySeconds = 0.02;
  SimulatedAdsSdk sdk(o);
  sdk.rewardedVideo().SetHandlers(journal.Rewarded());
  sdk.rewardedVideo().Load({}, "r");
  // Gives up after 5000 sleeps of at least 1 ms, so a load that never finishes fails the test
  // instead of hanging it.
  for (int i = 0; i < 5000 && !sdk.rewardedVideo().IsLoaded(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  sdk.WaitIdle();
  EXPECT_EQ(journal.events(), Events{"loaded"});
}

// The web build's way: no thread of the SDK's own; the frame loop's Poll() raises what fell due,
// on the caller's thread, and nothing is raised between polls.
TEST_F(SimulatedAds, WithoutItsOwnThreadEventsComeOnlyFromPoll) {
  SimulatedAdsOptions o = Manual();
  o.ownThread = false;
  SimulatedAdsSdk sdk(o);
  auto ad = sdk.CreateInterstitial("i");
  ad->SetHandlers(journal.Handlers());
  ad->Load({});
  sdk.Poll();
  EXPECT_TRUE(journal.events().empty());  // not due yet
  sdk.AdvanceTime(1);                     // time moved and due events ran here
  EXPECT_EQ(journal.events(), Events{"loaded"});
  // Showing only queues the event here; "opening" is raised by the `Poll` that follows.
  ad->Show();
  sdk.Poll();
  EXPECT_EQ(journal.events(), (Events{"loaded", "opening"}));
  EXPECT_TRUE(sdk.CloseFullscreen());
  sdk.Poll();
  EXPECT_EQ(journal.events(), (Events{"loaded", "opening", "closed"}));
  // The lists above already proved the journal is not empty, so false here means an event came on
  // this thread.
  EXPECT_FALSE(journal.AllOffThread(std::this_thread::get_id()));
}

TEST_F(SimulatedAds, WithoutItsOwnThreadTheRealClockNeedsOnlyPolling) {
  SimulatedAdsOptions o;
  o.loadDelaySeconds = 0.02;
  o.ownThread = false;
  SimulatedAdsSdk sdk(o);
  sdk.rewardedVideo().SetHandlers(journal.Rewarded());
  sdk.rewardedVideo().Load({}, "r");
  // Twice the 20 ms delay, so the load is due before the single `Poll`.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_TRUE(journal.events().empty());  // nothing runs behind the caller's back
  sdk.Poll();
  EXPECT_EQ(journal.events(), Events{"loaded"});
}

}  // namespace

namespace {

// A configured delay of 1e308 s made the SDK thread's deadline overflow: its wait returned at
// once and it spun on the mutex the game's thread needed. Delays are held to a sane range.
TEST_F(SimulatedAds, DelaysAreHeldToASaneRange) {
  // Huge and infinite delays are cut to the maximum, NaN falls back to the default delay, and a
  // negative one becomes 0.
  struct Case {
    double delay;
    double loadedBy;  // seconds on the manual clock
  } cases[] = {
      {1e308, SimulatedAdsOptions::MaxDelaySeconds},
      {std::numeric_limits<double>::infinity(), SimulatedAdsOptions::MaxDelaySeconds},
      {std::numeric_limits<double>::quiet_NaN(), SimulatedAdsOptions{}.loadDelaySeconds},
      {-5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    SimulatedAdsOptions o = Manual();
    o.loadDelaySeconds = c.delay;
    SimulatedAdsSdk sdk(o);
    Journal j;
    sdk.rewardedVideo().SetHandlers(j.Rewarded());
    sdk.rewardedVideo().Load({}, "r");
    // A delay of 0 has no moment before it is due, so the "not yet" check at 99 % is skipped for
    // it.
    if (c.loadedBy > 0) {
      sdk.AdvanceTime(c.loadedBy * 0.99);
      EXPECT_TRUE(j.events().empty());
    }
    sdk.AdvanceTime(c.loadedBy + 0.01);
    EXPECT_EQ(j.events(), Events{"loaded"});
  }
}

TEST_F(SimulatedAds, AHugeDelayOnTheRealClockLeavesTheSdkAnsweringAndItEnds) {
  SimulatedAdsOptions o;
  o.loadDelaySeconds = 1e308;
  o.rewardSeconds = 1e308;
  {
    // The inner scope destroys the SDK with its load still pending: the destructor has to return,
    // and the check after it shows that no event was raised on the way out.
    SimulatedAdsSdk sdk(o);
    sdk.rewardedVideo().SetHandlers(journal.Rewarded());
    sdk.rewardedVideo().Load({}, "r");
    for (int i = 0; i < 1000; ++i) (void)sdk.now();
    // Must return although a load is outstanding: being idle does not mean waiting for loads that
    // are not due.
    sdk.WaitIdle();
    EXPECT_FALSE(sdk.rewardedVideo().IsLoaded());
  }
  EXPECT_TRUE(journal.events().empty());
}

}  // namespace
