#pragma once
// The --board-dev option: the board development scene, with its stage and pose options.
#include "app/CommandLine.h"

#include <string>

#include "app/AppRun.h"
#include "scenes/BoardDevScene.h"

namespace firelane {

struct BoardDevCli {
  bool enabled = false;
  BoardDevOptions options;
};

void AddBoardDevOptions(CommandLine& app, BoardDevCli& cli);
// *failed (when given) is set when the stage cannot be built, such as a stage the tables lack.
SceneBuilder BoardDevBuilder(const BoardDevCli& cli, bool* failed = nullptr);
// --stage: a stage number (105) or an exact stage file name (Stage_01_06); false when it is
// neither. Whether the tables have that stage is known only once they load.
bool ParseStageOption(const std::string& text, int& stageNum, std::string& fileName);

}  // namespace firelane
