/*
 * Fills the popup options from the command line and turns them, with a stage number, into a
 * builder that checks the stage before making the scene.
 */
#include "app/PopupDevOption.h"

#include "app/GameOption.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace firelane {

void AddPopupDevOptions(CommandLine& app, PopupDevOptions& options) {
  app.AddOption("--popup", options.popup, "Open this popup over the game screen of --stage (development)")
      ->Checked(CommandLine::OneOf({"notice", "pause", "option", "exit", "result"}));
  app.AddOption("--stars", options.starValue, "--popup result: the star bits collected (0..7; 7 is perfect)")
      ->Checked(CommandLine::Range(0, 7));
  app.AddFlag("--items", options.isItemAdd, "--popup result: the clear awarded items");
}

SceneBuilder PopupDevBuilder(const PopupDevOptions& options, int stageNum, bool* stageMissing) {
  // The builder runs later, so it keeps its own copy: call this after parsing, as values stored
  // afterwards do not reach it. stageMissing is kept as a pointer and must still be valid then.
  PopupDevOptions o = options;
  o.stageNum = stageNum;
  return [o, stageMissing](engine::Engine& e) {
    if (!CheckStageInTables(o.stageNum)) {
      if (stageMissing) *stageMissing = true;
      engine::Application::Quit();
      return;
    }
    if (!BuildPopupDevScene(e.scene(), o)) engine::Application::Quit();
  };
}

}  // namespace firelane
