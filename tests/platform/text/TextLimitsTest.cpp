// A label's text is outside input (string files, typed names): however long, it costs a
// bounded texture. A 700-character button text crashed the software renderer, and 20,000
// characters in every string took 24 GB.
#include <gtest/gtest.h>

#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"

namespace {

using engine::TextRenderer;

std::string Repeat(const std::string& piece, size_t times) {
  std::string s;
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

// Each case goes through Layout and then Rasterize with the same style, so both stages are held to
// their limits. The texts grow in different directions: one very wide line, many wrapped lines,
// 5,000 explicit breaks, and characters of three bytes each.
TEST(TextLimits, LongTextShrinksThenIsCutWithinTheTextureBounds) {
  if (!engine::FontLibrary::FindFace(engine::TextLanguage::English)) GTEST_SKIP() << "no CJK font installed";
  struct Case {
    const char* what;
    std::string text;
    float maxWidth;
    int maxLines;
  };
  const Case cases[] = {
      {"700 characters on one line", Repeat("Stage ", 117), 0, 0},
      {"20,000 characters wrapped", Repeat("burning ", 2500), 900, 0},
      {"20,000 characters on one line", Repeat("x", 20000), 0, 0},
      {"5,000 lines", Repeat("a\n", 5000), 0, 0},
      {"kana on one line", Repeat("\xE3\x81\x82", 3000), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TextStyle style;
    style.text = c.text;
    style.fontSize = 60;
    style.maxWidth = c.maxWidth;
    style.maxLines = c.maxLines;
    const engine::TextLayout layout = TextRenderer::Layout(style);
    size_t kept = 0;
    for (const auto& l : layout.lines) kept += l.size();
    // The sum counts bytes while the limit counts code points. UTF-8 takes up to four bytes for
    // one code point, hence the factor of 4.
    EXPECT_LE(kept, TextRenderer::MaxCodePoints * 4);
    ASSERT_FALSE(layout.lines.empty());
    // No case uses more than three bytes per character, so a text with more than three times the
    // limit in bytes is certain to exceed it and lose its end.
    if (c.text.size() > TextRenderer::MaxCodePoints * 3) {
      EXPECT_TRUE(layout.lines.back().ends_with("\xE2\x80\xA6")) << "a cut text ends with an ellipsis";
    }
    const engine::TextImage image = TextRenderer::Rasterize(layout, style, 2.f);
    ASSERT_TRUE(image.texture);
    EXPECT_LE(image.texture->width(), TextRenderer::MaxTextureSide);
    EXPECT_LE(image.texture->height(), TextRenderer::MaxTextureSide);
    EXPECT_LE(long(image.texture->width()) * image.texture->height(), TextRenderer::MaxTexturePixels);
    EXPECT_GT(image.texture->height(), 6) << "shrunk or cut, the text is still drawn";
  }
  // A short text keeps its full raster size.
  engine::TextStyle shortText;
  shortText.text = "Stage 1";
  shortText.fontSize = 60;
  const engine::TextImage image = TextRenderer::Rasterize(TextRenderer::Layout(shortText), shortText, 2.f);
  ASSERT_TRUE(image.texture);
  // Font size 60 at scale 2 gives about 120 pixels, so 110 leaves some room for font metrics but
  // fails if a short text is shrunk.
  EXPECT_GE(image.texture->height(), 110);
  engine::FontLibrary::CloseAll();
}

}  // namespace
