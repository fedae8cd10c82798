#pragma once
// `firelane --script FILE`: plays an input script against the chosen scene, headless (into an
// offscreen surface of the run's size) or in a window, writing its screenshots as PNGs.
#include "app/AppRun.h"

namespace firelane {

int RunScript(const RunOptions& options, const SceneBuilder& build, bool windowed);

}  // namespace firelane
