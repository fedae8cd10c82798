#pragma once
// Process-wide facts the game asks the platform: build kind, editor flag, the platform's name.
#include <string>

namespace engine {

class Application {
 public:
  // True in a development build. Tests may flip it to check release behaviour.
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);
  // True when running as the desktop development tool (the map tool, development tables).
  static bool isEditor();
  static void SetEditor(bool on);
  static bool isAndroid();
  // Large buffers (decoded images, sounds) go back to the system when freed rather than staying
  // in the allocator's heap: the process's peak memory stays that of what is alive, while the
  // heap keeps what a frame frees for the next one instead of trimming it. Call once, at start.
  // Does nothing where the C library tunes itself otherwise.
  static void ReturnLargeBuffersToSystem();
  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace engine
