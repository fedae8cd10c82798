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
  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
};

}  // namespace engine
