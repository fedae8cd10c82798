// The test programs' entry point: tests run without a display or a sound card, whoever starts
// them (ctest, a debugger, a developer's shell), unless the caller chose otherwise.
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/text/FontLibrary.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleMock(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Fonts stay open for the process, as in the game; close them as the game does at exit.
  engine::FontLibrary::CloseAll();
  return result;
}
