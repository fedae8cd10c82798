// The ad manager over the desktop's simulated SDK: real threads, a clock the test moves.
#include <chrono>
#include <thread>

#include "TestSupport.h"
#include "platform/core/Application.h"
#include "ads/AdwareManager.h"
#include "platform/core/Node.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/services/ads/SimulatedAdsSdk.h"

namespace {

using firelane::AdwareManager;
using firelane::ShowAdResult;

class AdwareOverSimulator : public testsupport::EngineTest {
 protected:
  AdwareOverSimulator() : sdk(Options()) {
    engine::SafeArea::SetCurrent(&screen);
    ads = scene().CreateNode("AdwareManager")->AddComponent<AdwareManager>();
    ads->m_sdk = &sdk;
    ads->m_settings = engine::ads::AdsConfig{};
  }
  ~AdwareOverSimulator() override {
    engine.ResetScene();
    engine::SafeArea::SetCurrent(nullptr);
  }
  static engine::ads::SimulatedAdsOptions Options() {
    engine::ads::SimulatedAdsOptions o;
    o.manualClock = true;
    o.loadDelaySeconds = 1;
    o.rewardSeconds = 5;
    return o;
  }
  // Moves the SDK's clock, then runs a frame so the manager sees what was recorded.
  void Advance(double seconds) {
    sdk.AdvanceTime(seconds);
    Step();
  }

  engine::FakeSafeArea screen{1080, 1920};
  engine::ads::SimulatedAdsSdk sdk;
  AdwareManager* ads = nullptr;
};

TEST_F(AdwareOverSimulator, BannerInterstitialAndRewardedVideoEndToEnd) {
  Step();
  EXPECT_TRUE(sdk.initialized());
  Advance(1.5);  // every load has finished
  ads->InGameBannerShow();
  EXPECT_NE(sdk.Overlay(1080, 1920).Find("banner"), nullptr);

  ads->InterstitialShow();
  sdk.WaitIdle();
  EXPECT_NE(sdk.Overlay(1080, 1920).Find("interstitial"), nullptr);
  sdk.CloseFullscreen();
  Advance(0);
  EXPECT_FALSE(ads->interstitialShow());
  Advance(1.5);  // the replacement has loaded
  ads->InterstitialShow();
  sdk.WaitIdle();
  EXPECT_TRUE(sdk.fullscreenShowing());
  sdk.CloseFullscreen();
  Advance(0);

  std::vector<AdwareManager::AdResult> results;
  ads->OnClickedShowAd([&](AdwareManager::AdResult r, const std::string&) { results.push_back(r); });
  EXPECT_TRUE(sdk.fullscreenShowing());
  Advance(5);
  EXPECT_TRUE(results.empty());  // the reward is in; the player has not closed the video yet
  sdk.CloseFullscreen();
  Advance(0);
  EXPECT_EQ(results, std::vector<AdwareManager::AdResult>{AdwareManager::AdResult::RewardOk});

  // The next video was requested at the close; closing it early pays nothing.
  Advance(1.5);
  ads->OnClickedShowAd([&](AdwareManager::AdResult r, const std::string&) { results.push_back(r); });
  Advance(2);
  sdk.CloseFullscreen();
  Advance(0);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(results.back(), AdwareManager::AdResult::RewardFail);
}

}  // namespace

namespace {

// The simulator on its real clock, with loads and countdowns of a few milliseconds and a
// third of the loads failing, while the main thread shows, closes and asks again. Every
// request for a rewarded video gets exactly one answer.
TEST(AdwareOverRealClock, EveryRewardedRequestIsAnsweredOnce) {
  testsupport::LogCapture log;
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetDevelopmentBuild(true);
  engine::FakeSafeArea screen{1080, 1920};
  engine::SafeArea::SetCurrent(&screen);
  engine::ads::SimulatedAdsOptions o;
  o.loadDelaySeconds = 0.001;
  o.rewardSeconds = 0.002;
  o.failureShare = 0.3;
  o.seed = 11;
  int asked = 0, answered = 0, rewarded = 0;
  {
    engine::ads::SimulatedAdsSdk sdk(o);
    engine::Engine eng;
    auto* ads = eng.scene().CreateNode("AdwareManager")->AddComponent<AdwareManager>();
    ads->m_sdk = &sdk;
    ads->m_settings = engine::ads::AdsConfig{};
    bool waiting = false;
    for (int frame = 0; frame < 4000; ++frame) {
      eng.Step(1.f / 60.f);
      ads->InGameBannerShow();
      if (sdk.fullscreenShowing()) {
        if (frame % 3 == 0) sdk.CloseFullscreen();
      } else if (frame % 2) {
        ads->InterstitialShow();
      } else if (!waiting) {
        waiting = true;
        ++asked;
        ads->OnClickedShowAd([&](AdwareManager::AdResult r, const std::string&) {
          waiting = false;
          ++answered;
          if (r == AdwareManager::AdResult::RewardOk) ++rewarded;
        });
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    sdk.CloseFullscreen();
    for (int i = 0; i < 200 && waiting; ++i) {
      sdk.WaitIdle();
      eng.Step(1.f / 60.f);
    }
    eng.ResetScene();
  }
  engine::SafeArea::SetCurrent(nullptr);
  engine::Log::SetConsoleEnabled(true);
  RecordProperty("asked", asked);
  RecordProperty("rewarded", rewarded);
  EXPECT_GT(asked, 50);
  EXPECT_EQ(answered, asked);
  EXPECT_LE(rewarded, answered);  // how many ran out before the close depends on timing
}

}  // namespace
