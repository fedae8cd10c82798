#include "app/PopupDevOption.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/MemorySettingsStore.h"

namespace firelane {

void AddPopupDevOptions(CLI::App& app, PopupDevOptions& options) {
  app.add_option("--popup", options.popup, "Open this popup over the board scene (development)")
      ->check(CLI::IsMember({"notice", "pause", "option", "exit", "result"}));
  app.add_option("--stars", options.starValue, "--popup result: the star bits collected (0..7; 7 is perfect)")
      ->check(CLI::Range(0, 7));
  app.add_flag("--items", options.isItemAdd, "--popup result: the clear awarded items");
}

SceneBuilder PopupDevBuilder(const BoardDevCli& board, const PopupDevOptions& options) {
  return [board, options](engine::Engine& e) {
    static engine::MemorySettingsStore store;
    if (!engine::SettingsStore::current()) engine::SettingsStore::SetCurrent(&store);
    if (!BuildPopupDevScene(e.scene(), board.options, options)) engine::Application::Quit();
  };
}

}  // namespace firelane
