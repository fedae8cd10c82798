#pragma once
// A development scene for trying a stage layout: one board on the game background, playable
// by mouse or touch, with undo, hint, swap and restart buttons.
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace firelane {

struct BoardDevOptions {
  int stageNum = 100;      // a shipped stage; 0 with boardSize set builds a generated stage
  int boardSize = 0;       // 4..8: a generated stage of that size instead
  unsigned seed = 7;
  // What happens by itself, for screenshots: "" (nothing), "play" (two slides), "hint",
  // "swap" (first tile chosen), "solve" (the road completed slide by slide, the truck drives).
  std::string pose;
  // Called with the next stage's number when the player taps Next after a clear; without it
  // there is no Next button.
  std::function<void(int stageNum)> onNextStage;
};

// False (with a line on stderr) when the stage cannot be loaded.
bool BuildBoardDevScene(engine::Scene& scene, const BoardDevOptions& options);

}  // namespace firelane
