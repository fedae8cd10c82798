#pragma once
// A development scene: the game scene started on a stage's game screen, with one popup opened
// over it once play has begun, so each popup can be looked at, tried and screenshotted with the
// blur behind. The game screen's back key then closes the top popup or opens the pause popup.
#include <string>

namespace engine {
class Scene;
}

namespace firelane {

struct PopupDevOptions {
  std::string popup;  // notice, pause, option, exit or result
  int stageNum = 100;
  int starValue = 7;  // the result's star bits
  bool isItemAdd = false;
};

// The popup names the option takes.
bool IsPopupDevName(const std::string& name);
// False (with a line on stderr) for an unknown popup name.
bool BuildPopupDevScene(engine::Scene& scene, const PopupDevOptions& options);

}  // namespace firelane
