/*
 * Connects the command line to the board development scene. The options fill a BoardDevCli, and
 * BoardDevBuilder turns that into a scene builder to be run once an engine exists.
 * ParseStageOption separately resolves a stage given as a file name or a number into both forms.
 */
#include "app/BoardDevOption.h"

#include <cstdio>

#include "editor/MapToolEditor.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/MemorySettingsStore.h"

namespace firelane {

void AddBoardDevOptions(CommandLine& app, BoardDevCli& cli) {
  app.AddFlag("--board-dev", cli.enabled, "Show one stage's board to try it (development scene)");
  app.AddOption("--board-size", cli.options.boardSize, "--board-dev on a generated stage of this size (4..8)")
      ->Checked(CommandLine::Range(4, 8));
  app.AddOption("--seed", cli.options.seed, "Seed of the generated stage");
  app.AddOption("--pose", cli.options.pose, "What plays by itself: play, hint, swap or solve")
      ->Checked(CommandLine::OneOf({"", "play", "hint", "swap", "solve"}));
}

bool ParseStageOption(const std::string& text, int& stageNum, std::string& fileName) {
  if (const auto parsed = MapToolEditor::ParseStageFileName(text)) {
    stageNum = *parsed;
    fileName = text;
    return true;
  }
  // A stage number: digits only (no sign, no space), few enough that nothing overflows.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // Leading zeros are dropped before the range test: "000100" gives 100 and passes, "000099" gives
  // 99 and is refused with both outputs untouched.
  const int n = std::stoi(text);
  if (n < 100) return false;
  stageNum = n;
  fileName = MapToolEditor::GetFileNameFromStageNum(n);
  return true;
}

SceneBuilder BoardDevBuilder(const BoardDevCli& cli, bool* failed) {
  // The options are copied, but failed stays a pointer, so its bool must outlive the builder's
  // run; null means no report.
  return [cli, failed](engine::Engine& e) {
    // Tables are decrypted with the settings store's cipher; the scene keeps no progress.
    static engine::MemorySettingsStore store;
    // A store that is already installed is kept; the fallback is static because the installed
    // pointer outlasts this call.
    if (!engine::SettingsStore::current()) engine::SettingsStore::SetCurrent(&store);
    if (!BuildBoardDevScene(e.scene(), cli.options)) {
      if (failed) *failed = true;
      engine::Application::Quit();
    }
  };
}

}  // namespace firelane
