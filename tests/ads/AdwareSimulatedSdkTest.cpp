// The ad manager over the desktop's simulated SDK: real threads, a clock the test moves.
#include "TestSupport.h"
#include "ads/AdwareManager.h"
#include "platform/core/Node.h"
#include "platform/services/SafeArea.h"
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
