#pragma once
// The ways the game's executable runs a scene: in a window, headless, or into a screenshot.
#include <functional>
#include <string>

#include <memory>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace firelane {

struct RunOptions {
  int frames = 0;               // 0: until quit (windowed); screenshots default to a few frames
  bool fullscreen = false;
  std::string screenshotPath;   // non-empty: render offscreen to this PNG and exit
  int width = 1080, height = 1920;  // the screenshot's size
  bool sizeGiven = false;
  std::string scriptPath;       // non-empty: play this input script (see ScriptRun.h)
};

using SceneBuilder = std::function<void(engine::Engine&)>;

int RunHeadless(const RunOptions& options, const SceneBuilder& build);
int RunScreenshot(const RunOptions& options, const SceneBuilder& build);
int RunWindowed(const RunOptions& options, const SceneBuilder& build);
// The game's window for these options, with the sound device opened (silent without one);
// null when no window could be made.
std::unique_ptr<engine::Window> OpenGameWindow(const RunOptions& options);
// Closes what a windowed run opened: fonts, the sound device, SDL.
void CloseGameWindowRun();
// "WxH" to a size; false when it does not parse.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace firelane
