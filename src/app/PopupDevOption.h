#pragma once
// The --popup option: one popup over a stage's game screen (development), with --stars and
// --items for the result popup.
#include "app/CommandLine.h"

#include "app/AppRun.h"
#include "scenes/PopupDevScene.h"

namespace firelane {

void AddPopupDevOptions(CommandLine& app, PopupDevOptions& options);
// stageNum: the --stage option's stage (100 when none was given).
// A stage the tables lack sets *stageMissing, says so and quits.
SceneBuilder PopupDevBuilder(const PopupDevOptions& options, int stageNum, bool* stageMissing = nullptr);

}  // namespace firelane
