/*
 * Builds the desktop services, registers each as the current one and undoes this on destruction.
 * The ads config is read before the SDK is made because its simulator options go into it, and the
 * SDK then gets a raw pointer to the safe area, which has to be withdrawn before that object dies.
 */
#include "platform/services/DesktopServices.h"

#include "platform/services/ads/AdsConfig.h"
#include "platform/storage/DataFolder.h"

namespace engine {

std::filesystem::path DesktopServices::DataFolder(const std::string& option) {
  return option.empty() ? DefaultDataFolder() : std::filesystem::path(option);
}

DesktopServices::DesktopServices(const std::filesystem::path& dataFolder, DesktopSafeArea::SizeSource screenSize,
                                 const std::function<void(ads::SimulatedAdsOptions&)>& adjustAds) {
  m_settings = std::make_unique<FileSettingsStore>(dataFolder);
  SettingsStore::SetCurrent(m_settings.get());
  // A missing or invalid file leaves the default simulator options, so the services come up
  // without it; adjustAds runs before the SDK is built from them.
  auto config = ads::AdsConfig::Load().value_or(ads::AdsConfig{});
  if (adjustAds) adjustAds(config.simulator);
  m_ads = std::make_unique<ads::SimulatedAdsSdk>(config.simulator);
  m_safeArea = std::make_unique<DesktopSafeArea>(std::move(screenSize), DesktopSafeArea::Setting());
  m_ads->SetSafeArea(m_safeArea.get());
  m_adsLayer = std::make_unique<ads::AdsScreenLayer>(*m_ads);
  m_notifications = std::make_unique<DesktopLocalNotifications>(dataFolder);
  m_vibration = std::make_unique<DesktopVibration>();
  ads::AdsSdk::SetCurrent(m_ads.get());
  SafeArea::SetCurrent(m_safeArea.get());
  LocalNotifications::SetCurrent(m_notifications.get());
  Vibration::SetCurrent(m_vibration.get());
  m_share = std::make_unique<ClipboardShare>();
  Share::SetCurrent(m_share.get());
}

DesktopServices::~DesktopServices() {
  m_adsLayer.reset();
  // Members die in reverse order of declaration, so m_safeArea goes before m_ads; the SDK must let
  // go of the pointer first.
  m_ads->SetSafeArea(nullptr);
  // Each service is cleared only while it is still the current one, so a replacement installed
  // since then stays.
  if (SettingsStore::current() == m_settings.get()) SettingsStore::SetCurrent(nullptr);
  if (ads::AdsSdk::current() == m_ads.get()) ads::AdsSdk::SetCurrent(nullptr);
  if (SafeArea::current() == m_safeArea.get()) SafeArea::SetCurrent(nullptr);
  if (LocalNotifications::current() == m_notifications.get()) LocalNotifications::SetCurrent(nullptr);
  if (Vibration::current() == m_vibration.get()) Vibration::SetCurrent(nullptr);
  if (Share::current() == m_share.get()) Share::SetCurrent(nullptr);
}

}  // namespace engine
