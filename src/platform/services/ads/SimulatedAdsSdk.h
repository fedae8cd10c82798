#pragma once
// The desktop's ads SDK: behaves as a network SDK does. Loads finish after a delay on the
// SDK's own thread, a share of them fails with a message, and every event is raised on that
// thread (on the web, from the frame loop through Poll()). What is showing is exposed as an overlay description for the drawing layer, and
// taps on it are fed back through Tap().
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/AdsOverlay.h"
#include "platform/services/ads/AdsSdk.h"

namespace engine {
class SafeArea;
}

namespace engine::ads {

struct SimulatedAdsOptions {
  // Every delay is held to 0..MaxDelaySeconds (a NaN takes the default) when the SDK starts.
  static constexpr double MaxDelaySeconds = 600;
  double loadDelaySeconds = 0.8;
  double failureShare = 0.0;  // 0..1, drawn per load
  std::vector<std::string> failureMessages{"No fill."};
  double rewardSeconds = 5.0;  // countdown of a rewarded video
  float density = 0;           // pixels per banner unit; 0: the screen's width / 360
  unsigned seed = 0;           // 0: a different sequence each run
  bool manualClock = false;    // tests: time moves only through AdvanceTime
  // Events are raised on the SDK's own thread; without one (the web build has no threads)
  // Poll() raises those that fell due, on the caller's thread.
#ifdef __EMSCRIPTEN__
  bool ownThread = false;
#else
  bool ownThread = true;
#endif
};

class SimulatedAdsSdk : public AdsSdk {
 public:
  explicit SimulatedAdsSdk(SimulatedAdsOptions options = {});
  ~SimulatedAdsSdk() override;
  SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
  SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardedVideoAd& rewardedVideo() override;

  std::string appId() const;
  bool initialized() const;

  // Banners keep inside this safe area (null: the whole screen); it must outlive the SDK's use.
  void SetSafeArea(const SafeArea* area);
  // The ads on screen for a window of this size, bottom-most first.
  AdsOverlay Overlay(int screenWidth, int screenHeight) const;
  // A tap in window pixels; true when an ad took it (a full-screen ad takes every tap).
  bool Tap(float x, float y, int screenWidth, int screenHeight);
  // Closes the full-screen ad on screen, as its close button or the back key would.
  bool CloseFullscreen();
  bool fullscreenShowing() const;

  // Seconds on the SDK's clock since it was created.
  double now() const;
  // Manual clock only: moves time on and lets the SDK's thread run what fell due.
  void AdvanceTime(double seconds);
  // Blocks until the SDK's thread has delivered every event that is due now.
  void WaitIdle();
  // Without its own thread: delivers, here and now, every event that is due. Called once per
  // frame; does nothing when the SDK has its own thread.
  void Poll();

  struct Core;

 private:
  std::shared_ptr<Core> m_core;
};

}  // namespace engine::ads
