#pragma once
// A development scene: one popup opened over the board scene, with the blur behind it, so each
// popup can be looked at, tried and screenshotted. The back key closes the top popup and,
// with none open, opens the chosen one again.
#include <string>

#include "scenes/BoardDevScene.h"

namespace engine {
class Scene;
}

namespace firelane {

struct PopupDevOptions {
  std::string popup;  // notice, pause, option, exit or result
  int starValue = 7;  // the result's star bits
  bool isItemAdd = false;
};

// The popup names the option takes.
bool IsPopupDevName(const std::string& name);
// False (with a line on stderr) when the board or the popup cannot be built.
bool BuildPopupDevScene(engine::Scene& scene, const BoardDevOptions& board, const PopupDevOptions& options);

}  // namespace firelane
