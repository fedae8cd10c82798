// The game's entry point: parses the command line and runs the chosen scene.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/services/DesktopSafeArea.h"
#include "platform/services/notifications/DesktopLocalNotifications.h"
#include "platform/storage/DataFolder.h"

int main(int argc, char** argv) {
  CLI::App app{"Firelane: slide the road tiles and get the fire truck to the fire."};
  bool headless = false;
  int frames = 0;
  app.add_flag("--headless", headless, "Run without a window, sound device or network");
  app.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  bool listNotifications = false;
  app.add_flag("--notifications", listNotifications, "List the scheduled reminder notifications and exit");
  std::string safeArea;
  app.add_option("--safe-area", safeArea, "Emulate a notch: x,y,w,h in pixels from the bottom-left, or top:N");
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

  engine::Engine eng;
  if (headless) {
    const int ran = eng.Run(frames, false);
    std::printf("firelane: ran %d frames headless\n", ran);
    return 0;
  }
  std::fprintf(stderr, "firelane: the windowed game is not built yet; try --headless --frames 120\n");
  return 1;
}
