#pragma once
// The desktop's platform services, built and installed as the current ones for as long as
// this object lives: the settings store and local notifications in the data folder, the
// simulated ads SDK (configured from Config/Ads.json) with its views over the game, the safe
// area, vibration and the share path.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/DesktopSafeArea.h"
#include "platform/services/ads/AdsScreenLayer.h"
#include "platform/services/ads/SimulatedAdsSdk.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/services/share/ClipboardShare.h"
#include "platform/services/vibration/DesktopVibration.h"
#include "platform/storage/FileSettingsStore.h"

namespace engine {

class DesktopServices {
 public:
  // `adjustAds` may change the simulator's behaviour after the config file is read.
  DesktopServices(const std::filesystem::path& dataFolder, DesktopSafeArea::SizeSource screenSize,
                  const std::function<void(ads::SimulatedAdsOptions&)>& adjustAds = {});
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // The given folder, or the player's data folder when it is empty (a --data-dir option).
  static std::filesystem::path DataFolder(const std::string& option);

  // The back key reaches a full-screen ad before the game of this engine.
  void Attach(Engine& engine) { m_adsLayer->Attach(engine); }

  FileSettingsStore& settings() { return *m_settings; }
  ads::SimulatedAdsSdk& ads() { return *m_ads; }
  ads::AdsScreenLayer& adsLayer() { return *m_adsLayer; }
  DesktopSafeArea& safeArea() { return *m_safeArea; }
  DesktopLocalNotifications& notifications() { return *m_notifications; }
  DesktopVibration& vibration() { return *m_vibration; }
  ClipboardShare& share() { return *m_share; }

 private:
  std::unique_ptr<FileSettingsStore> m_settings;
  std::unique_ptr<ads::SimulatedAdsSdk> m_ads;
  std::unique_ptr<ads::AdsScreenLayer> m_adsLayer;
  std::unique_ptr<DesktopSafeArea> m_safeArea;
  std::unique_ptr<DesktopLocalNotifications> m_notifications;
  std::unique_ptr<DesktopVibration> m_vibration;
  std::unique_ptr<ClipboardShare> m_share;
};

}  // namespace engine
