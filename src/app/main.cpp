// The game's entry point: parses the command line and runs the chosen scene.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

int main(int argc, char** argv) {
  CLI::App app{"Firelane: slide the road tiles and get the fire truck to the fire."};
  bool headless = false;
  int frames = 0;
  app.add_flag("--headless", headless, "Run without a window, sound device or network");
  app.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  engine::Engine eng;
  if (headless) {
    const int ran = eng.Run(frames, false);
    std::printf("firelane: ran %d frames headless\n", ran);
    return 0;
  }
  std::fprintf(stderr, "firelane: the windowed game is not built yet; try --headless --frames 120\n");
  return 1;
}
