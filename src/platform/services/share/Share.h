#pragma once
// Hands a text to the player to pass on: the desktop copies it to the clipboard; the page opens
// the browser's share sheet with a link to itself (or copies the link where there is none).
#include <string>

namespace engine {

class Share {
 public:
  virtual ~Share() = default;
  // `text` is what a desktop copies; `fragment` ("s=...") is the page's own address part that
  // opens the same thing. False when nothing could be handed over.
  virtual bool ShareText(const std::string& text, const std::string& fragment) = 0;

  // The service the game uses; null until the application (or a test) installs one.
  static Share* current();
  static void SetCurrent(Share* service);
};

}  // namespace engine
