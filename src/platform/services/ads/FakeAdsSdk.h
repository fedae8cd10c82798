/*
 * Stands in for an ads SDK in tests, with public counters and flags in place of behaviour. The
 * game reaches the ads through the AdsSdk interface, while the test reaches the same objects
 * through the accessors of FakeAdsSdk. Counters and flags are atomic and handlers sit behind a
 * mutex, because the game and the test may use an ad from different threads.
 */
#pragma once
// The ads SDK's test double: counts every call and lets a test raise any event, from any
// thread, on the ads it handed out. Loaded state is whatever the test says.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/ads/AdsSdk.h"

namespace engine::ads {

// One list serves all ad types. Started and Rewarded have a handler only on the rewarded video;
// raising them on a banner or interstitial gives false.
enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeavingApplication };

class FakeBanner : public BannerView {
 public:
  FakeBanner(std::string unit, AdSize sz, AdPosition pos) : unitId(std::move(unit)), size(sz), position(pos) {}
  void SetHandlers(AdHandlers h) override;
  void Load(const AdRequest&) override { ++loads; }
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
  void Destroy() override { destroyed = true; }
  // A 320x50 banner at density 2 reports 640 by 100 pixels.
  float widthInPixels() const override { return size.width * density; }
  float heightInPixels() const override { return size.height * density; }
  // Calls the registered handler of the event on the calling thread; false when none is set.
  bool Raise(AdEvent event, const std::string& message = "");

  // The three values are fixed at creation, so they can be read from any thread without the lock.
  const std::string unitId;
  const AdSize size;
  const AdPosition position;
  // Neither atomic nor locked, so set it before other threads ask for the size.
  float density = 1;
  std::atomic<int> loads{0}, shows{0}, hides{0}, handlerSets{0};
  std::atomic<bool> destroyed{false};

 private:
  mutable std::mutex m_mutex;
  AdHandlers m_handlers;
};

class FakeInterstitial : public InterstitialAd {
 public:
  explicit FakeInterstitial(std::string unit) : unitId(std::move(unit)) {}
  void SetHandlers(AdHandlers h) override;
  void Load(const AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }
  bool Raise(AdEvent event, const std::string& message = "");

  const std::string unitId;
  // Load and Show leave this alone, so a test that wants an ad to be used up after showing must
  // set it to false itself.
  std::atomic<bool> loaded{false};
  std::atomic<int> loads{0}, shows{0}, handlerSets{0};
  std::atomic<bool> destroyed{false};

 private:
  mutable std::mutex m_mutex;
  AdHandlers m_handlers;
};

// One object serves every load, so the unit id comes with each Load and only the latest is kept.
class FakeRewardedVideo : public RewardedVideoAd {
 public:
  void SetHandlers(RewardedHandlers h) override;
  void Load(const AdRequest&, const std::string& unit) override;
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  bool Raise(AdEvent event, const std::string& message = "");
  std::string lastUnitId() const;

  std::atomic<bool> loaded{false};
  std::atomic<int> loads{0}, shows{0}, handlerSets{0};

 private:
  mutable std::mutex m_mutex;
  RewardedHandlers m_handlers;
  std::string m_lastUnitId;
};

class FakeAdsSdk : public AdsSdk {
 public:
  void Initialize(const std::string& appId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardedVideoAd& rewardedVideo() override { return m_rewarded; }

  std::string appId() const;
  int initializeCount() const { return m_initializeCount; }
  // Every ad created so far, oldest first; the last is the current one.
  std::vector<std::shared_ptr<FakeBanner>> banners() const;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials() const;
  std::shared_ptr<FakeBanner> banner() const;
  std::shared_ptr<FakeInterstitial> interstitial() const;
  // The same object as rewardedVideo() returns, typed so that a test can reach Raise and the
  // counters.
  FakeRewardedVideo& rewarded() { return m_rewarded; }

 private:
  mutable std::mutex m_mutex;
  std::string m_appId;
  std::atomic<int> m_initializeCount{0};
  // Shared with the game, so an ad can still be inspected after the game has dropped or destroyed
  // it.
  std::vector<std::shared_ptr<FakeBanner>> m_banners;
  std::vector<std::shared_ptr<FakeInterstitial>> m_interstitials;
  FakeRewardedVideo m_rewarded;
};

}  // namespace engine::ads
