#include "platform/services/DesktopServices.h"

#include "platform/services/ads/AdsConfig.h"

namespace engine {

DesktopServices::DesktopServices(const std::filesystem::path& dataFolder, DesktopSafeArea::SizeSource screenSize) {
  const auto config = ads::AdsConfig::Load().value_or(ads::AdsConfig{});
  m_ads = std::make_unique<ads::SimulatedAdsSdk>(config.simulator);
  m_safeArea = std::make_unique<DesktopSafeArea>(std::move(screenSize), DesktopSafeArea::Setting());
  m_notifications = std::make_unique<DesktopLocalNotifications>(dataFolder);
  m_vibration = std::make_unique<DesktopVibration>();
  ads::AdsSdk::SetCurrent(m_ads.get());
  SafeArea::SetCurrent(m_safeArea.get());
  LocalNotifications::SetCurrent(m_notifications.get());
  Vibration::SetCurrent(m_vibration.get());
}

DesktopServices::~DesktopServices() {
  if (ads::AdsSdk::current() == m_ads.get()) ads::AdsSdk::SetCurrent(nullptr);
  if (SafeArea::current() == m_safeArea.get()) SafeArea::SetCurrent(nullptr);
  if (LocalNotifications::current() == m_notifications.get()) LocalNotifications::SetCurrent(nullptr);
  if (Vibration::current() == m_vibration.get()) Vibration::SetCurrent(nullptr);
}

}  // namespace engine
