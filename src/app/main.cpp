// The game's entry point: parses the command line and runs the chosen scene.
#include "app/CommandLine.h"
#include <cstdio>

#include "app/AppRun.h"
#include "app/AppServices.h"
// The page never runs the development tools (the map tool, the gallery, the board scene and its
// stage generator): the web build leaves their code out of its download.
#ifndef __EMSCRIPTEN__
#define FIRELANE_TOOL_SCENES 1
#include "app/BoardDevOption.h"
#endif
#include "app/GameOption.h"
#include "app/PopupDevOption.h"
#include "app/QuitSignals.h"
#include "app/VersionText.h"
#include "localization/LanguageOption.h"
#include "app/ScriptRun.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/services/DesktopSafeArea.h"
#include "platform/ui/UIAtlas.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/services/DesktopServices.h"
#include "scenes/AdsDemoScene.h"
#include "scenes/BoardDevScene.h"
#ifdef FIRELANE_TOOL_SCENES
#include "scenes/GalleryScene.h"
#include "scenes/MapToolScene.h"
#endif

// Registers each option against a local, lets Parse fill them, then turns them into one
// SceneBuilder and one runner. Values that need more than a simple check are tested before
// AppServices exists, and a bad one ends the run with code 2. The scene is picked by filling an
// empty `build` in order of precedence, so the order of those tests matters. The builder then goes
// through services.Wrap once and to the runner that the mode options select. The runner's code is
// the exit code unless a builder reported a missing stage, which gives 3.
int main(int argc, char** argv) {
  engine::Application::ReturnLargeBuffersToSystem();
  firelane::InstallQuitSignals();
  firelane::CommandLine app{"Firelane: slide the road tiles and get the fire truck to the fire."};
  bool headless = false, gallery = false;
  std::string size;
  firelane::RunOptions o;
  app.AddFlag("--headless", headless, "Run without a window, sound device or network");
  app.AddOption("--frames", o.frames, "Stop after this many frames (0: run until quit)")->Checked(firelane::CommandLine::NonNegative());
  app.AddOption("--screenshot", o.screenshotPath, "Render offscreen with the software renderer and write this PNG");
  app.AddOption("--size", size, "Screen size WxH for --screenshot (default 1080x1920) or the window");
  app.AddOption("--script", o.scriptPath, "Play an input script (taps, drags, keys, text, screenshots)")
      ->Checked(firelane::CommandLine::ExistingFile());
  firelane::MonkeyOptions monkey;
  app.AddOption("--monkey", monkey.events, "Play this many random touches, drags and back-key presses over the scene")
      ->Checked(firelane::CommandLine::Positive());
  app.AddOption("--monkey-seed", monkey.seed, "Seed of --monkey (the same seed plays the same input)");
  app.AddFlag("--fullscreen", o.fullscreen, "Open the window full screen");
  bool mapTool = false;
  std::string mapToolStage, stage;
#ifdef FIRELANE_TOOL_SCENES
  app.AddFlag("--gallery", gallery, "Show the widget gallery (development scene)");
  app.AddFlag("--map-tool", mapTool, "Run the map tool (level editor) over the development tables");
  app.AddOption("--stage", stage, "The stage for --board-dev or --map-tool: a number (105) or a file name (Stage_01_06)");
#endif
  bool listNotifications = false;
  app.AddFlag("--notifications", listNotifications, "List the scheduled reminder notifications and exit");
  std::string safeArea;
  app.AddOption("--safe-area", safeArea, "Emulate a notch: x,y,w,h in pixels from the bottom-left, top:N, or insets:T,R,B,L");
#ifdef FIRELANE_TOOL_SCENES
  firelane::BoardDevCli boardDev;
  firelane::AddBoardDevOptions(app, boardDev);
#endif
  firelane::PopupDevOptions popupDev;
  firelane::AddPopupDevOptions(app, popupDev);
  std::string dataDir, demoAds;
  app.AddOption("--data-dir", dataDir, "Keep the player's files (settings, reminders) in this folder");
  app.AddOption("--demo-ads", demoAds, "Development: the gallery under the test banner, an interstitial, a rewarded "
                 "video, or the blur under a popup")->Checked(firelane::CommandLine::OneOf({"banner", "interstitial", "rewarded", "blur"}));
  std::string lang;
  app.AddOption("--lang", lang, "Show the texts in this language, whatever the device's language")
      ->Checked(firelane::CommandLine::OneOf({"en", "ja", "ko"}));
  bool version = false;
  app.AddFlag("--version", version, "Say what kind of build this is and what its data key protects");
  firelane::GameCli game;
  firelane::AddGameOptions(app, game);
  bool emptyScene = false;
  app.AddFlag("--empty-scene", emptyScene, "Run an empty scene (with --headless: the engine alone)");
  // Every option must be registered above this line, since Parse writes into the bound locals. A
  // returned value means the run ends here with that code; no value means carry on.
  if (const auto exit = app.Parse(argc, argv)) return *exit;
  if (version) {
    std::fputs(firelane::VersionText().c_str(), stdout);
    return 0;
  }
  // An empty folder name would quietly mean the player's own folder.
  if (app.Count("--data-dir") && dataDir.empty()) {
    // Count is needed because dataDir is also empty when the option was left out, which is
    // allowed.
    std::fprintf(stderr, "firelane: --data-dir wants a folder name\n");
    return 2;
  }
  if (!lang.empty()) firelane::ApplyLanguageOption(lang);
  // Handled before AppServices is constructed, so listing starts neither the services nor a scene.
  if (listNotifications) {
    std::fputs(engine::DesktopLocalNotifications::Describe(engine::DesktopServices::DataFolder(dataDir)).c_str(), stdout);
    return 0;
  }
  if (!safeArea.empty()) {
    // Parse serves only as a check here; the setting is handed on as the original text.
    if (!engine::DesktopSafeArea::Parse(safeArea)) {
      std::fprintf(stderr, "firelane: --safe-area expects x,y,w,h, top:N or insets:T,R,B,L\n");
      return 2;
    }
    engine::DesktopSafeArea::SetCommandLineSetting(safeArea);
  }
#ifdef FIRELANE_TOOL_SCENES
  // Only the form of the stage is checked here. Whether a stage exists is found out by the scene
  // builders, through stageMissing.
  if (!stage.empty() && !firelane::ParseStageOption(stage, boardDev.options.stageNum, mapToolStage)) {
    std::fprintf(stderr, "firelane: --stage wants a stage number such as 105 or a file name such as Stage_01_06\n");
    return 2;
  }
#endif
  if (!size.empty()) {
    if (!firelane::ParseSize(size, o.width, o.height)) {
      std::fprintf(stderr, "firelane: --size wants WxH, such as 1080x1920\n");
      return 2;
    }
    // Lets the runners tell a size that was asked for from the defaults in RunOptions.
    o.sizeGiven = true;
  }

  // Must outlive the run: boardAt refers to it whenever a next stage is loaded.
  firelane::AppServices services(dataDir, !demoAds.empty());
  // The game is what a player gets unless a development scene is chosen. A stage without the
  // map tool is a board.
  bool stageMissing = false;
  firelane::SceneBuilder build;
#ifdef FIRELANE_TOOL_SCENES
  if (!stage.empty() && !mapTool) boardDev.enabled = true;
  const bool board = boardDev.enabled;
  const int devStage = boardDev.options.stageNum;
  // The board scene's Next button loads the following stage as a new scene.
  std::function<firelane::SceneBuilder(int)> boardAt = [&](int stageNum) {
    // Works on a copy, so the command line's own stage and board size stay available for
    // comparison on later calls.
    firelane::BoardDevCli at = boardDev;
    at.options.stageNum = stageNum;
    // A board size from the command line belongs to the stage it was given with. Starting at 105
    // keeps it; moving on to 106 resets it to 0, and a return to 105 would use it again.
    if (stageNum != boardDev.options.stageNum) at.options.boardSize = 0;
    // Holds boardAt by reference so that each new scene can load another in turn. That is sound
    // only because boardAt is a local of main and the runners are called while it is in scope.
    at.options.onNextStage = [&boardAt](int next) { engine::Engine::current()->LoadScene(boardAt(next)); };
    return services.Wrap(firelane::BoardDevBuilder(at, &stageMissing));
  };
  // First in line, so the map tool wins over every other scene option; the later choices all test
  // !build.
  if (mapTool) build = [mapToolStage](engine::Engine& e) { firelane::BuildMapToolScene(e.scene(), mapToolStage); };
#else
  const bool board = false;
  // Without the board options a popup still needs a stage to open over, so it gets the default
  // one.
  const int devStage = firelane::BoardDevOptions{}.stageNum;
#endif
  // An empty scene counts as chosen though nothing below fills `build` for it; otherwise the game
  // would start instead.
  const bool chosen = gallery || board || mapTool || !demoAds.empty() || !popupDev.popup.empty() || emptyScene;
  const auto demo = firelane::ParseAdsDemo(demoAds);
  if (!build && demo) build = [d = *demo](engine::Engine& e) { firelane::BuildAdsDemoScene(e.scene(), d); };
  // Comes before the board, so a popup given together with stage 105 opens as a popup with
  // devStage 105, not as the board scene.
  if (!build && !popupDev.popup.empty()) build = firelane::PopupDevBuilder(popupDev, devStage, &stageMissing);
#ifdef FIRELANE_TOOL_SCENES
  if (!build && gallery) build = [](engine::Engine& e) { firelane::BuildGalleryScene(e.scene()); };
#endif
  if (!chosen) {
    build = firelane::GameBuilder(game, &stageMissing);
    // The rule checks apply to the game scene, so the monkey makes them only when no development
    // scene was chosen.
    monkey.checkGame = true;
  }
  bool wrapped = false;
#ifdef FIRELANE_TOOL_SCENES
  if (!build && board) {
    // boardAt wraps its result itself, because onNextStage passes it straight to LoadScene;
    // `wrapped` keeps the first board from being wrapped twice.
    build = boardAt(devStage);
    wrapped = true;
  }
#endif
  if (!wrapped) build = services.Wrap(std::move(build));
  int code = 0;
  // The first match wins: monkey, script, screenshot, headless, window. With a script or the
  // monkey, --headless only decides whether a window is opened, and --screenshot has no effect on
  // the choice.
  if (monkey.events > 0) code = firelane::RunMonkey(o, build, !headless, monkey);
  else if (!o.scriptPath.empty()) code = firelane::RunScript(o, build, !headless);
  else if (!o.screenshotPath.empty()) code = firelane::RunScreenshot(o, build);
  else if (headless) code = firelane::RunHeadless(o, build);
  else {
    // Only the game has a known list of first sheets. Decoding is asked for before RunWindowed so
    // that it can begin ahead of the first screen.
    if (!chosen)
      for (const std::string& sheet : firelane::FirstScreenSheets(game)) engine::UIAtlas::DecodeAhead(sheet);
    code = firelane::RunWindowed(o, build);
  }
  // The scene said why on the error stream ("no stage 999 in the tables").
  return stageMissing ? 3 : code;
}
