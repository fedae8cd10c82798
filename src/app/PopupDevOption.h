#pragma once
// The --popup option: one popup over the board scene (development), with --stars and --items
// for the result popup.
#include <CLI/CLI.hpp>

#include "app/AppRun.h"
#include "app/BoardDevOption.h"
#include "scenes/PopupDevScene.h"

namespace firelane {

void AddPopupDevOptions(CLI::App& app, PopupDevOptions& options);
SceneBuilder PopupDevBuilder(const BoardDevCli& board, const PopupDevOptions& options);

}  // namespace firelane
