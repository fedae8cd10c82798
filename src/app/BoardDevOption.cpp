#include "app/BoardDevOption.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/MemorySettingsStore.h"

namespace firelane {

void AddBoardDevOptions(CLI::App& app, BoardDevCli& cli) {
  app.add_flag("--board-dev", cli.enabled, "Show one stage's board to try it (development scene)");
  app.add_option("--stage", cli.options.stageNum, "Stage number for --board-dev (channel * 100 + index)");
  app.add_option("--board-size", cli.options.boardSize, "--board-dev on a generated stage of this size (4..8)")
      ->check(CLI::Range(4, 8));
  app.add_option("--seed", cli.options.seed, "Seed of the generated stage");
  app.add_option("--pose", cli.options.pose, "What plays by itself: play, hint, swap or solve")
      ->check(CLI::IsMember({"", "play", "hint", "swap", "solve"}));
}

SceneBuilder BoardDevBuilder(const BoardDevCli& cli) {
  return [cli](engine::Engine& e) {
    // Tables are decrypted with the settings store's cipher; the scene keeps no progress.
    static engine::MemorySettingsStore store;
    if (!engine::SettingsStore::current()) engine::SettingsStore::SetCurrent(&store);
    if (!BuildBoardDevScene(e.scene(), cli.options)) engine::Application::Quit();
  };
}

}  // namespace firelane
