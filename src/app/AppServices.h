#pragma once
// The desktop's platform services for one run of the executable: the settings store in the
// data folder (installed before any scene is built), the simulated ads SDK with its views over
// the game, notifications, vibration and the safe area.
#include <memory>
#include <string>

#include "app/AppRun.h"

namespace engine {
class DesktopServices;
}

namespace firelane {

class AppServices {
 public:
  // An empty dataDir is the player's data folder; instantAds makes every ad load at once and
  // succeed (the development demos).
  AppServices(const std::string& dataDir, bool instantAds);
  ~AppServices();

  // The scene's builder, run after the back key is given to a full-screen ad first and
  // followed by the scene's ad manager.
  SceneBuilder Wrap(SceneBuilder build);
  engine::DesktopServices& services() { return *m_services; }

 private:
  std::unique_ptr<engine::DesktopServices> m_services;
};

}  // namespace firelane
