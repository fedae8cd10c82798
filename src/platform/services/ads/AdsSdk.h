#pragma once
// The ads SDK as the game sees it: one banner, interstitials and the shared rewarded video.
// Handlers may be called on any thread (the SDK's own); they must only record what happened.
// After Destroy() returns, an ad delivers no more events. The SDK object outlives every ad
// it created and every component that uses them, as a platform service does.
#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

// A default request: no keywords, test devices, extras or targeting.
struct AdRequest {};

struct AdSize {
  int width = 320;  // density-independent units
  int height = 50;
  static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct RewardedHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void(const Reward&)> rewarded;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetHandlers(AdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual float widthInPixels() const = 0;
  virtual float heightInPixels() const = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void SetHandlers(AdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void SetHandlers(RewardedHandlers handlers) = 0;
  virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  // The SDK's one shared rewarded-video object.
  virtual RewardedVideoAd& rewardedVideo() = 0;

  // The SDK the game uses; null until the application (or a test) installs one.
  static AdsSdk* current();
  static void SetCurrent(AdsSdk* sdk);
};

}  // namespace engine::ads
