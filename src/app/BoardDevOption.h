#pragma once
// The --board-dev option: the board development scene, with its stage and pose options.
#include <CLI/CLI.hpp>

#include <string>

#include "app/AppRun.h"
#include "scenes/BoardDevScene.h"

namespace firelane {

struct BoardDevCli {
  bool enabled = false;
  BoardDevOptions options;
};

void AddBoardDevOptions(CLI::App& app, BoardDevCli& cli);
SceneBuilder BoardDevBuilder(const BoardDevCli& cli);
// --stage: a stage number (105) or a stage file name (Stage_01_06); false when it is neither.
bool ParseStageOption(const std::string& text, int& stageNum, std::string& fileName);

}  // namespace firelane
