#pragma once
// A replayable input script: taps, drags, keys, typed text, waits and screenshots, one command
// per line, so that anyone (and any test) can play a scenario against a scene, headless or not.
//
//   # comment
//   wait 0.5                  seconds (unscaled)      frames 3
//   tap 540 960               design pixels, origin top left of the 1080-wide UI
//   drag 540 1200 540 600 0.4 from, to, seconds (default 0.3)
//   press X Y / move X Y / release X Y
//   scroll X Y -1             wheel steps
//   key escape                a key press of one frame
//   type "hello"              text for the focused field
//   screenshot out.png        asks the app to save a screenshot
//   resize 1080 2400          the window (or the headless surface) takes this size in pixels
//   log any text              quit
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

struct ScriptCommand {
  enum class Op { Wait, Frames, Tap, Drag, Press, Move, Release, Scroll, Key, Type, Screenshot, Resize, Log, Quit };
  Op op = Op::Wait;
  int line = 0;
  std::vector<float> numbers;
  std::string text;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> errors;  // "line 3: ..." for every line that could not be read
};

ParsedScript ParseInputScript(const std::string& source);

// Plays a parsed script through the main UI camera, one command after another.
class ScriptPlayer : public Component {
 public:
  std::vector<ScriptCommand> commands;
  std::function<void(const std::string& path)> onScreenshot;
  // Gives the window or surface a new size in pixels; false when it could not.
  std::function<bool(int width, int height)> onResize;
  // The first command to play; a runner that outlives scene changes starts a new player in the
  // new scene after the command that was playing when the old one went.
  size_t startAt = 0;
  size_t currentIndex() const { return m_index; }
  bool finished() const { return m_finished; }

  void Start() override;

 private:
  Routine CoPlay();
  Vec2 ToScreen(float x, float y) const;
  size_t m_index = 0;
  bool m_finished = false;
};

}  // namespace engine
