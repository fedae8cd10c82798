#pragma once
// The desktop's platform services, built and installed as the current ones for as long as
// this object lives: the simulated ads SDK (configured from Config/Ads.json), the safe area,
// local notifications in the data folder and vibration.
#include <filesystem>
#include <memory>

#include "platform/services/DesktopSafeArea.h"
#include "platform/services/ads/SimulatedAdsSdk.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/services/vibration/DesktopVibration.h"

namespace engine {

class DesktopServices {
 public:
  DesktopServices(const std::filesystem::path& dataFolder, DesktopSafeArea::SizeSource screenSize);
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // The drawing layer paints ads().Overlay(w, h) over the game and routes taps to ads().Tap
  // first; the back key closes a full-screen ad through ads().CloseFullscreen().
  ads::SimulatedAdsSdk& ads() { return *m_ads; }
  DesktopSafeArea& safeArea() { return *m_safeArea; }
  DesktopLocalNotifications& notifications() { return *m_notifications; }
  DesktopVibration& vibration() { return *m_vibration; }

 private:
  std::unique_ptr<ads::SimulatedAdsSdk> m_ads;
  std::unique_ptr<DesktopSafeArea> m_safeArea;
  std::unique_ptr<DesktopLocalNotifications> m_notifications;
  std::unique_ptr<DesktopVibration> m_vibration;
};

}  // namespace engine
