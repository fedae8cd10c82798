#pragma once
// Lays text out in UI units (lines, widths, printed size) and rasterises the lines with
// SDL_ttf into one white texture that labels tint with their colour.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/text/FontLibrary.h"

namespace engine {

enum class TextAlignment { Automatic, Left, Center, Right };

struct TextStyle {
  std::string text;
  int fontSize = 16;       // em height in UI units; a line is this tall
  TextLanguage language = TextLanguage::English;
  float maxWidth = 0;      // wrap width in UI units; 0: no wrapping
  float spacingY = 0;      // extra space between lines
  int maxLines = 0;        // 0: no limit
  TextAlignment alignment = TextAlignment::Left;  // Automatic is resolved by the caller
};

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<float> lineWidths;
  Vec2 printedSize;
  int fontSize = 0;
  std::u32string missingGlyphs;  // left out of the lines, never drawn as boxes
  bool fontAvailable = false;
};

struct TextImage {
  std::shared_ptr<Texture> texture;
  // Where the texture goes, in UI units from the printed box's top-left corner, y down.
  Rect rect;
};

class TextRenderer {
 public:
  // Bounds of what one label may cost, whatever its text: the code points laid out, and the
  // side and pixels of its texture. Text beyond them is drawn smaller, then cut with "…".
  static constexpr size_t MaxCodePoints = 2000;
  static constexpr int MaxTextureSide = 4096;
  static constexpr long MaxTexturePixels = 4L << 20;

  static TextLayout Layout(const TextStyle& style);
  // Rasterises at `scale` screen pixels per UI unit so the text is sharp on the screen.
  static TextImage Rasterize(const TextLayout& layout, const TextStyle& style, float scale);
  // Text width of one line in UI units at this size.
  static float MeasureLine(const std::string& line, TextLanguage language, int fontSize);
};

}  // namespace engine
