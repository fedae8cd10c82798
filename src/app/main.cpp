// The game's entry point: parses the command line and runs the chosen scene.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/AppRun.h"
#include "app/BoardDevOption.h"
#include "platform/core/Engine.h"
#include "platform/services/DesktopSafeArea.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/storage/DataFolder.h"
#include "scenes/GalleryScene.h"

int main(int argc, char** argv) {
  CLI::App app{"Firelane: slide the road tiles and get the fire truck to the fire."};
  bool headless = false, gallery = false;
  std::string size;
  firelane::RunOptions o;
  app.add_flag("--headless", headless, "Run without a window, sound device or network");
  app.add_option("--frames", o.frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshotPath, "Render offscreen with the software renderer and write this PNG");
  app.add_option("--size", size, "Screen size WxH for --screenshot (default 1080x1920) or the window");
  app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  app.add_flag("--gallery", gallery, "Show the widget gallery (development scene)");
  bool listNotifications = false;
  app.add_flag("--notifications", listNotifications, "List the scheduled reminder notifications and exit");
  std::string safeArea;
  app.add_option("--safe-area", safeArea, "Emulate a notch: x,y,w,h in pixels from the bottom-left, or top:N");
  firelane::BoardDevCli boardDev;
  firelane::AddBoardDevOptions(app, boardDev);
  CLI11_PARSE(app, argc, argv);
  if (listNotifications) {
    std::fputs(engine::DesktopLocalNotifications::Describe(engine::DefaultDataFolder()).c_str(), stdout);
    return 0;
  }
  if (!safeArea.empty()) {
    if (!engine::DesktopSafeArea::Parse(safeArea)) {
      std::fprintf(stderr, "firelane: --safe-area expects x,y,w,h or top:N\n");
      return 2;
    }
    engine::DesktopSafeArea::SetCommandLineSetting(safeArea);
  }
  if (!size.empty()) {
    if (!firelane::ParseSize(size, o.width, o.height)) {
      std::fprintf(stderr, "firelane: --size wants WxH, such as 1080x1920\n");
      return 2;
    }
    o.sizeGiven = true;
  }

  firelane::SceneBuilder build;
  if (gallery) build = [](engine::Engine& e) { firelane::BuildGalleryScene(e.scene()); };
  if (boardDev.enabled) build = firelane::BoardDevBuilder(boardDev);
  if (!o.screenshotPath.empty()) return firelane::RunScreenshot(o, build);
  if (headless) return firelane::RunHeadless(o, build);
  if (!gallery && !boardDev.enabled) {
    std::fprintf(stderr, "firelane: the game scene is not built yet; try --gallery or --headless --frames 120\n");
    return 1;
  }
  return firelane::RunWindowed(o, build);
}
