#pragma once
// The --board-dev option: the board development scene, with its stage and pose options.
#include <CLI/CLI.hpp>

#include "app/AppRun.h"
#include "scenes/BoardDevScene.h"

namespace firelane {

struct BoardDevCli {
  bool enabled = false;
  BoardDevOptions options;
};

void AddBoardDevOptions(CLI::App& app, BoardDevCli& cli);
// The scene builder for the parsed options; it also routes the window's mouse and touches to
// the UI camera.
SceneBuilder BoardDevBuilder(const BoardDevCli& cli);

}  // namespace firelane
