#pragma once
// `firelane --script FILE`: plays an input script against the chosen scene, headless (into an
// offscreen surface of the run's size) or in a window, writing its screenshots as PNGs.
#include <cstdint>

#include "app/AppRun.h"

namespace firelane {

int RunScript(const RunOptions& options, const SceneBuilder& build, bool windowed);

struct MonkeyOptions {
  int64_t events = 0;
  uint32_t seed = 1;
  // Over the game scene: check its rules after every event (GameInvariants) and that memory
  // stays flat; any breach fails the run.
  bool checkGame = false;
};
// `firelane --monkey N`: random input over the chosen scene (see Monkey.h) until N events
// were played (or --frames ran out, or a signal came); 0 when all were played.
int RunMonkey(const RunOptions& options, const SceneBuilder& build, bool windowed, const MonkeyOptions& monkey);

}  // namespace firelane
