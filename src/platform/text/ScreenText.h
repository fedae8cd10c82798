#pragma once
// Immediate-mode text in screen pixels, outside any UI tree (development readouts). The
// rasterised text is kept until the text, size or language changes.
#include <string>

#include "platform/core/Math.h"
#include "platform/text/TextRenderer.h"

namespace engine {

class DrawList;

class ScreenText {
 public:
  // Draws `text` left-aligned at the box's top-left corner, `fontSize` pixels tall.
  void Draw(DrawList& list, const std::string& text, const Rect& box, int fontSize, Color colour,
            TextLanguage language = TextLanguage::English);

 private:
  std::string m_key;
  TextImage m_image;
};

}  // namespace engine
