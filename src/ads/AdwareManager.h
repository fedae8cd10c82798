#pragma once
// The game's only contact with the ads SDK: keeps a banner, an interstitial and the rewarded
// video loaded and shows them when asked. SDK handlers only record into an AdEventRecord;
// every reaction happens in Update() on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdEventRecord.h"
#include "platform/core/Component.h"
#include "platform/core/Registered.h"
#include "platform/services/ads/AdsConfig.h"
#include "platform/services/ads/AdsSdk.h"

namespace engine {
class Scene;
}

namespace firelane {

enum class ShowAdResult { ShowOk = 0, ShowFail = 1, Closed = 2 };
using OnVideoAdPlayEnd = std::function<void(ShowAdResult ret, const std::string& errMsg)>;

class AdwareManager : public engine::Component {
 public:
  enum class AdResult { RewardFail = 0, RewardOk = 1 };
  using Callback = std::function<void(AdResult ret, const std::string& errMsg)>;

  // Found by the scene object's name "AdwareManager" when none is stored.
  static AdwareManager* Inst();
  // The scene's ad manager on its object "AdwareManager", made when the scene has none.
  static AdwareManager* AddTo(engine::Scene& scene);

  void ShowAdmobVideo(OnVideoAdPlayEnd callback);
  void OnClickedShowAd(Callback func);
  bool ShowAdware();
  static void OnCallbackOnVideoAdPlayEnd(ShowAdResult ret, const std::string& errMsg);
  void InterstitialShow();
  void InGameBannerShow();
  void InGameBannerHide();
  bool IsAdwareEnable() const { return true; }
  void AddLog(std::string log);

  bool interstitialShow() const { return m_interstitialShow; }
  bool inGameBannerLoaded();
  bool inGameBannerShow() const { return m_ingamebannerShow; }
  int ShowInterstitialCount() const { return m_ShowInterstitialCount; }
  void SetShowInterstitialCount(int count) { m_ShowInterstitialCount = count; }

  // Scene data: the SDK to use (null: AdsSdk::current()) and the build's ids (none: read
  // from Config/Ads.json at initialisation).
  engine::ads::AdsSdk* m_sdk = nullptr;
  std::optional<engine::ads::AdsConfig> m_settings;

  // For tests and tools: what the handlers have recorded so far.
  AdEventRecord::State recorded() { return m_events->With([](auto& s) { return s; }); }

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine CoInitAdware();
  void InitAdware();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideoAdmob();
  void EndAdmobVideo(bool bEnd);
  engine::ads::AdsSdk* Sdk();
  engine::ads::RewardedVideoAd* RewardedVideo();

  static inline engine::Registered<AdwareManager> m_inst;
  static inline Callback m_func;

  engine::ads::RewardedVideoAd* m_rewardBasedVideo = nullptr;
  bool m_rewardBasedVideoInitialized = false;
  std::shared_ptr<engine::ads::InterstitialAd> m_interstitial;
  bool m_interstitialShow = false;
  int m_ShowInterstitialCount = 0;
  std::shared_ptr<engine::ads::BannerView> m_ingamebanner;
  bool m_ingamebannerShow = false;
  // Shared with the handlers, which may outlive this component on the SDK's threads.
  std::shared_ptr<AdEventRecord> m_events = std::make_shared<AdEventRecord>();
  OnVideoAdPlayEnd AdmobCallback;
  bool m_initStarted = false;
};

}  // namespace firelane
