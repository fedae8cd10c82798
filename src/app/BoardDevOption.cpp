#include "app/BoardDevOption.h"

#include <cstdio>

#include "common/Format.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/MemorySettingsStore.h"

namespace firelane {

void AddBoardDevOptions(CLI::App& app, BoardDevCli& cli) {
  app.add_flag("--board-dev", cli.enabled, "Show one stage's board to try it (development scene)");
  app.add_option("--board-size", cli.options.boardSize, "--board-dev on a generated stage of this size (4..8)")
      ->check(CLI::Range(4, 8));
  app.add_option("--seed", cli.options.seed, "Seed of the generated stage");
  app.add_option("--pose", cli.options.pose, "What plays by itself: play, hint, swap or solve")
      ->check(CLI::IsMember({"", "play", "hint", "swap", "solve"}));
}

bool ParseStageOption(const std::string& text, int& stageNum, std::string& fileName) {
  int channel = 0, number = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "Stage_%d_%d%c", &channel, &number, &extra) == 2 && channel >= 1 && number >= 1 &&
      number <= 100) {
    stageNum = channel * 100 + number - 1;
    fileName = text;
    return true;
  }
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 6) {
    stageNum = std::stoi(text);
    if (stageNum < 100) return false;
    fileName = Format("Stage_{0:00}_{1:00}", stageNum / 100, stageNum % 100 + 1);
    return true;
  }
  return false;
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
