/*
 * Initialises the ads SDK at the end of the frame in which the component is first enabled, then
 * requests all three ad kinds. Handlers capture the shared event record instead of the manager,
 * and Update takes the recorded flags to replace a closed interstitial or finish a rewarded video.
 * A reward request goes from OnClickedShowAd through ShowAdware to ShowAdmobVideo, and its outcome
 * comes back through EndAdmobVideo and OnCallbackOnVideoAdPlayEnd to the caller's function. Queued
 * log lines share the record, so lines raised on other threads are printed from Update.
 */
#include "ads/AdwareManager.h"

#include <utility>

#include "common/Debug.h"
#include "common/Format.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/services/SafeArea.h"

namespace firelane {

using State = AdEventRecord::State;

// A stored manager whose node has been destroyed counts as none, and the lookup starts over in the
// current engine's scene. The result is null without an engine, without the named object, or when
// that object lacks the component, so callers must test it.
AdwareManager* AdwareManager::Inst() {
  if (m_inst && !m_inst->node()->isDestroyed()) return m_inst;
  m_inst = nullptr;
  if (auto* eng = engine::Engine::current())
    if (auto* n = eng->scene().Find("AdwareManager")) m_inst = n->GetComponent<AdwareManager>();
  return m_inst;
}

AdwareManager* AdwareManager::AddTo(engine::Scene& scene) {
  if (engine::Node* n = scene.Find("AdwareManager"))
    if (auto* m = n->GetComponent<AdwareManager>()) return m;
  return scene.CreateNode("AdwareManager")->AddComponent<AdwareManager>();
}

engine::ads::AdsSdk* AdwareManager::Sdk() { return m_sdk ? m_sdk : engine::ads::AdsSdk::current(); }

// Until InitAdware has cached the video this asks the SDK directly, so it also works before
// initialisation. Null means that there is no SDK.
engine::ads::RewardedVideoAd* AdwareManager::RewardedVideo() {
  if (m_rewardBasedVideo) return m_rewardBasedVideo;
  auto* sdk = Sdk();
  return sdk ? &sdk->rewardedVideo() : nullptr;
}

void AdwareManager::OnEnable() {
  if (m_initStarted) return;
  // Raised before the routine gets to run, so switching the component off and on within the same
  // frame cannot start a second initialisation.
  m_initStarted = true;
  StartRoutine(CoInitAdware());
}

engine::Routine AdwareManager::CoInitAdware() {
  co_await engine::EndOfFrame{};
  InitAdware();
}

void AdwareManager::InitAdware() {
  auto* sdk = Sdk();
  if (!sdk) {
    Debug::LogError("[AdwareManager] no ads SDK is installed");
    return;
  }
  // Settings given by the scene win over the config file. A file that yields nothing is replaced
  // by a default config, so the app id below can be read either way.
  if (!m_settings) m_settings = engine::ads::AdsConfig::Load().value_or(engine::ads::AdsConfig{});
  sdk->Initialize(m_settings->appId);
  // The rewarded video is a single object that belongs to the SDK, so its handlers are installed
  // once. The banner and the interstitial are created anew and get theirs with each request.
  if (!m_rewardBasedVideoInitialized) {
    auto& video = sdk->rewardedVideo();
    auto ev = m_events;
    auto queue = [ev](std::string line) { ev->With([&](State& s) { s.m_logs.push_back(std::move(line)); }); };
    engine::ads::RewardedHandlers h;
    h.loaded = [queue] { queue("HandleRewardBasedVideoLoaded"); };
    // The message is kept apart from the log line until EndAdmobVideo or OnClickedShowAd takes it,
    // so a load that failed in the background can explain the next unsuccessful request.
    h.failedToLoad = [ev](const std::string& message) {
      ev->With([&](State& s) {
        s.m_logs.push_back("HandleRewardBasedVideoFailedToLoad : " + message);
        s.m_rewardVideoLoadFail = message;
      });
    };
    h.opening = [queue] { queue("HandleRewardBasedVideoOpened"); };
    h.started = [queue] { queue("HandleRewardBasedVideoStarted"); };
    // A reward is only noted here. The caller hears of it once the close event arrives, because
    // Update acts on the closed flag alone.
    h.rewarded = [ev](const engine::ads::Reward&) {
      ev->With([](State& s) {
        s.m_logs.push_back("HandleRewardBasedVideoRewarded");
        s.m_rewardVideoEnded = true;
      });
    };
    h.closed = [ev] {
      ev->With([](State& s) {
        s.m_logs.push_back("HandleRewardBasedVideoClosed");
        s.m_rewardVideoClosed = true;
      });
    };
    h.leavingApplication = [queue] { queue("HandleRewardBasedVideoLeftApplication"); };
    // Installed before the first Load at the end of this method, so even an immediate result is
    // recorded.
    video.SetHandlers(std::move(h));
    m_rewardBasedVideoInitialized = true;
    m_rewardBasedVideo = &video;
  }
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideoAdmob();
  AddLog("InitAdware");
}

void AdwareManager::RequestBanner() {
  auto* sdk = Sdk();
  if (!sdk) return;
  if (m_ingamebanner) m_ingamebanner->Destroy();
  m_ingamebanner = sdk->CreateBanner(m_settings ? m_settings->bannerUnitId : "", engine::ads::AdSize::Banner(),
                                     engine::ads::AdPosition::Bottom);
  const double bw = m_ingamebanner->widthInPixels(), bh = m_ingamebanner->heightInPixels();
  double sw = 0, sh = 0;
  if (auto* screen = engine::SafeArea::current()) {
    sw = screen->screenWidth();
    sh = screen->screenHeight();
  }
  // Only this log line uses the position. Dividing by bw/320 and bh/50 turns pixels into units of
  // a 320x50 banner: a 960x150 banner on a 1080x1920 screen gives (1080-960)*0.5/3 = 20 and
  // (1920-150)/3-44 = 546.
  Debug::LogWarning(Format("[debug] BannerSize:({0:f2}/{1:f2}), screenSize:({2:f2}/{3:f2}), Pos:({4:f2}/{5:f2})", bw,
                           bh, sw, sh, (sw - bw) * 0.5 / (bw / 320), (sh - bh) / (bh / 50) - 44));
  auto ev = m_events;
  engine::ads::AdHandlers h;
  h.loaded = [ev] {
    ev->With([](State& s) {
      s.m_logs.push_back("OnIngameBannerAdLoaded");
      s.m_ingamebannerLoaded = true;
    });
  };
  h.failedToLoad = [ev](const std::string&) {
    ev->With([](State& s) {
      s.m_logs.push_back("OnIngameBannerAdFailedToLoad");
      s.m_ingamebannerLoaded = false;
    });
  };
  m_ingamebanner->SetHandlers(std::move(h));
  m_ingamebanner->Load(engine::ads::AdRequest{});
  // A new banner stays hidden even once it has loaded; InGameBannerShow is what brings it up.
  m_ingamebanner->Hide();
}

// Runs at initialisation and again after each close, because a used interstitial is replaced by a
// new object instead of being loaded a second time.
void AdwareManager::RequestInterstitial() {
  auto* sdk = Sdk();
  if (!sdk) return;
  // Released first, so a replaced interstitial can no longer report into the new one's flags.
  if (m_interstitial) m_interstitial->Destroy();
  m_interstitial = sdk->CreateInterstitial(m_settings ? m_settings->interstitialUnitId : "");
  auto ev = m_events;
  engine::ads::AdHandlers h;
  h.loaded = [ev] {
    ev->With([](State& s) {
      s.m_logs.push_back("OnInterstitialAdLoaded");
      s.m_interstitialLoaded = true;
    });
  };
  h.failedToLoad = [ev](const std::string&) {
    ev->With([](State& s) {
      s.m_logs.push_back("OnInterstitialAdFailedToLoad");
      s.m_interstitialLoaded = false;
    });
  };
  h.closed = [ev] { ev->With([](State& s) { s.m_interstitialClosed = true; }); };
  m_interstitial->SetHandlers(std::move(h));
  m_interstitial->Load(engine::ads::AdRequest{});
  m_interstitialShow = false;
}

void AdwareManager::RequestRewardBasedVideoAdmob() {
  if (auto* video = RewardedVideo())
    video->Load(engine::ads::AdRequest{}, m_settings ? m_settings->rewardedVideoUnitId : "");
}

void AdwareManager::Update() {
  // Each flag is taken and cleared in one locked step, so an event raised meanwhile waits
  // for the next frame instead of being cleared unseen.
  const auto [closed, ended] = m_events->With([](State& s) {
    std::pair<bool, bool> taken{s.m_rewardVideoClosed, s.m_rewardVideoEnded};
    // A reward is cleared only together with a close. If the reward arrives in frame 10 and the
    // close in frame 14, the flag waits and frame 14 takes both as true.
    if (s.m_rewardVideoClosed) s.m_rewardVideoEnded = s.m_rewardVideoClosed = false;
    return taken;
  });
  // Called after the lock is released: EndAdmobVideo locks the record again through AddLog, and a
  // std::mutex must not be locked twice by one thread.
  if (closed) EndAdmobVideo(ended);

  const bool interstitialClosed = m_events->With([](State& s) {
    if (!s.m_interstitialClosed) return false;
    s.m_interstitialClosed = false;
    // Dropped before RequestInterstitial starts the next load. Clearing it afterwards could wipe
    // out the new ad's own loaded event.
    s.m_interstitialLoaded = false;
    return true;
  });
  if (interstitialClosed) {
    RequestInterstitial();
    m_interstitialShow = false;
  }

  // Prints at most one line per frame, so a burst of five lines takes five frames to appear. The
  // line is moved out under the lock and printed after it is released.
  auto line = m_events->With([](State& s) {
    std::optional<std::string> oldest;
    if (!s.m_logs.empty()) {
      oldest = std::move(s.m_logs.front());
      s.m_logs.pop_front();
    }
    return oldest;
  });
  if (line) Debug::Log(Format("[ShowAd] Log:{0}", *line));
}

// Turns a closed video into a result: ShowOk when the reward was recorded, ShowFail when a load
// error is pending, Closed otherwise. Taking the error empties it, so it is reported once. The
// next video is requested last, whatever the outcome and even without a callback.
void AdwareManager::EndAdmobVideo(bool bEnd) {
  AddLog(std::string("EndAdmobVideo:") + (bEnd ? "True" : "False"));
  // Taken before the call, so a callback that asks for the next video keeps its own callback.
  if (auto callback = std::exchange(AdmobCallback, nullptr)) {
    if (bEnd) {
      callback(ShowAdResult::ShowOk, "");
    } else {
      std::string message = m_events->With([](State& s) { return std::exchange(s.m_rewardVideoLoadFail, ""); });
      if (message.empty())
        callback(ShowAdResult::Closed, "");
      else
        callback(ShowAdResult::ShowFail, message);
    }
  }
  RequestRewardBasedVideoAdmob();
}

// The result is not known when this returns; it reaches the callback from Update after the video
// closes. A callback still waiting from an earlier call is replaced and will not be called.
void AdwareManager::ShowAdmobVideo(OnVideoAdPlayEnd callback) {
  AddLog("ShowAdmobVideo");
  AdmobCallback = std::move(callback);
  if (auto* video = RewardedVideo()) video->Show();
}

// Answers func at once when no video can be shown, otherwise later through m_func. Both video
// flags are cleared first, so a reward left from an earlier video cannot count for this request.
void AdwareManager::OnClickedShowAd(Callback func) {
  Debug::Log("[ShowAd] OnClickedShowAd");
  m_func = func;
  m_events->With([](State& s) { s.m_rewardVideoEnded = s.m_rewardVideoClosed = false; });
  if (ShowAdware()) return;
  // ShowAdware has already asked for a new load at this point. A pending error is handed over as
  // the reason, and the general text is used when none was recorded, for instance while a load is
  // still running.
  std::string message = m_events->With([](State& s) {
    std::string taken = std::exchange(s.m_rewardVideoLoadFail, "");
    if (!taken.empty()) s.m_rewardVideoEnded = s.m_rewardVideoClosed = false;
    return taken;
  });
  if (func) func(AdResult::RewardFail, message.empty() ? "Loading Error" : message);
}

// Returns whether a video was started. When none is ready it requests one, so that a later try can
// succeed, and leaves reporting the failure to the caller.
bool AdwareManager::ShowAdware() {
  auto* video = RewardedVideo();
  if (!video || !video->IsLoaded()) {
    RequestRewardBasedVideoAdmob();
    return false;
  }
  ShowAdmobVideo(&AdwareManager::OnCallbackOnVideoAdPlayEnd);
  return true;
}

// Being static, it finds the waiting caller through the static m_func, which stays set until the
// next OnClickedShowAd. A failed video and one closed early both become RewardFail; the error text
// is what tells them apart.
void AdwareManager::OnCallbackOnVideoAdPlayEnd(ShowAdResult ret, const std::string& errMsg) {
  AdResult result;
  switch (ret) {
    case ShowAdResult::ShowOk: result = AdResult::RewardOk; break;
    case ShowAdResult::ShowFail:
    case ShowAdResult::Closed: result = AdResult::RewardFail; break;
    default: return;
  }
  if (m_func) m_func(result, errMsg);
}

void AdwareManager::InterstitialShow() {
  const bool loaded = m_events->With([](State& s) { return s.m_interstitialLoaded; });
  if (loaded && m_interstitial) {
    m_interstitialShow = true;
    m_interstitial->Show();
  }
  // Counts calls, not ads shown: it also rises when nothing was loaded.
  ++m_ShowInterstitialCount;
}

bool AdwareManager::inGameBannerLoaded() {
  return m_events->With([](State& s) { return s.m_ingamebannerLoaded; });
}

void AdwareManager::InGameBannerShow() {
  // The shown flag makes repeated calls harmless to the SDK view: Show is called once until
  // InGameBannerHide resets the flag.
  if (!m_ingamebanner || !inGameBannerLoaded() || m_ingamebannerShow) return;
  Debug::Log("InGameBannerShow");
  m_ingamebanner->Show();
  m_ingamebannerShow = true;
}

void AdwareManager::InGameBannerHide() {
  if (!m_ingamebanner || !inGameBannerLoaded()) return;
  Debug::Log("InGameBannerHide");
  m_ingamebanner->Hide();
  m_ingamebannerShow = false;
}

void AdwareManager::AddLog(std::string log) {
  m_events->With([&](State& s) { s.m_logs.push_back(std::move(log)); });
}

// The banner and the interstitial were created for this manager and are destroyed with it. The
// rewarded video stays, as the SDK owns it.
void AdwareManager::OnDestroy() {
  if (m_ingamebanner) m_ingamebanner->Destroy();
  if (m_interstitial) m_interstitial->Destroy();
  m_ingamebanner.reset();
  m_interstitial.reset();
  if (m_inst == this) m_inst = nullptr;
}

}  // namespace firelane
