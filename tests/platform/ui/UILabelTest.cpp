/*
 * Checks how a label measures, wraps, shrinks, clamps and draws its text. The tests build labels
 * under the fixture's root node, change their fields directly, then read the outcome through
 * printedSize() and layout(), or through the draw list that Build() returns. Expected widths come
 * from TextRenderer::MeasureLine rather than fixed pixel counts, so they follow the font in use.
 * The glyph tests also count messages in the fixture's log, and the last test depends on the order
 * of its Build() calls.
 */
#include <cmath>

#include "UITestSupport.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/UILabel.h"

using namespace engine;

namespace {

class Label : public uitest::UITest {
 protected:
  // Starts the label in ResizeFreely, so a test about a fixed width or height has to change the
  // overflow mode before it sets the dimensions.
  UILabel* Make(const std::string& text, int size, TextLanguage lang = TextLanguage::English) {
    auto* l = rootNode->AddChild("label")->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->language = lang;
    l->overflow = UILabel::Overflow::ResizeFreely;
    return l;
  }
};

TEST_F(Label, PrintedSizeOfOneAndSeveralLines) {
  UILabel* l = Make("Hello fire", 40);
  const Vec2 one = l->printedSize();
  EXPECT_FLOAT_EQ(one.y, 40.f);
  EXPECT_FLOAT_EQ(one.x, TextRenderer::MeasureLine("Hello fire", TextLanguage::English, 40));
  EXPECT_GT(one.x, 100.f);
  EXPECT_LT(one.x, 300.f);
  // ResizeFreely: the widget takes the printed size.
  EXPECT_EQ(l->width, static_cast<int>(std::ceil(one.x)));
  EXPECT_EQ(l->height, 40);

  l->text = "Hello fire\ngo";
  // Spacing goes between lines and not after the last one: two lines of 40 give 90, not 100.
  l->spacingY = 10;
  EXPECT_FLOAT_EQ(l->printedSize().y, 40.f + 10.f + 40.f);
  EXPECT_FLOAT_EQ(l->printedSize().x, one.x);  // the first line is the wider one

  // Empty text measures zero in height as well, not one blank line of 40.
  l->text.clear();
  EXPECT_EQ(l->printedSize(), (Vec2{0, 0}));
}

TEST_F(Label, WrapsJapaneseAndKoreanAtTheWidth) {
  struct Case {
    const char* text;
    TextLanguage lang;
  } cases[] = {
      {"道路のタイルをすべらせて、消防車から燃えているビルまで道をつなげましょう。", TextLanguage::Japanese},
      {"도로 타일을 밀어서 소방차와 불타는 건물 사이에 길을 이어 주세요.", TextLanguage::Korean},
      {"Slide the road tiles until the truck reaches the fire.", TextLanguage::English},
  };
  for (const Case& c : cases) {
    UILabel* l = Make(c.text, 32, c.lang);
    l->overflow = UILabel::Overflow::ResizeHeight;
    l->width = 300;
    const TextLayout& lay = l->layout();
    // At least three lines proves that wrapping took place; without it the width check below could
    // pass on text that was never broken.
    ASSERT_GE(lay.lines.size(), 3u) << c.text;
    for (float w : lay.lineWidths) EXPECT_LE(w, 300.f) << c.text;
    EXPECT_FLOAT_EQ(l->printedSize().y, 32.f * static_cast<float>(lay.lines.size()));
    EXPECT_EQ(l->height, static_cast<int>(lay.lines.size()) * 32);
    EXPECT_TRUE(lay.missingGlyphs.empty()) << c.text;
  }
  EXPECT_EQ(log.Count("no glyph"), 0);
}

TEST_F(Label, ShrinkAndClampKeepTheTextInTheWidget) {
  const std::string text = "One two three four five six seven eight nine ten eleven twelve";
  UILabel* shrink = Make(text, 40);
  shrink->overflow = UILabel::Overflow::ShrinkContent;
  shrink->SetDimensions(200, 100);
  EXPECT_LT(shrink->finalFontSize(), 40);
  EXPECT_LE(shrink->printedSize().y, 100.f);

  UILabel* line = Make(text, 40);  // one line: shrinks until it fits the width
  line->overflow = UILabel::Overflow::ShrinkContent;
  line->multiLine = false;
  line->SetDimensions(300, 100);
  EXPECT_EQ(line->layout().lines.size(), 1u);
  EXPECT_LE(line->printedSize().x, 300.f);
  // The text has 62 characters, so 300 units leave under 5 for each, which takes a size below half
  // of the 40 asked for.
  EXPECT_LT(line->finalFontSize(), 20);

  UILabel* clamp = Make(text, 40);
  clamp->overflow = UILabel::Overflow::ClampContent;
  clamp->SetDimensions(200, 100);
  EXPECT_EQ(clamp->layout().lines.size(), 2u);  // 40 + 40 fit in 100, a third line does not
  EXPECT_FLOAT_EQ(clamp->printedSize().y, 80.f);
}

TEST_F(Label, MissingGlyphsAreLoggedOnceAndLeftOut) {
  // The space after \x81 also ends the hex escape; a hex digit there would be read as part of it.
  UILabel* l = Make("fire \xE0\xB8\x81 truck", 30);  // U+0E01, a Thai letter the CJK family lacks
  const Vec2 withGap = l->printedSize();
  EXPECT_EQ(l->layout().missingGlyphs, std::u32string(U"\u0E01"));
  EXPECT_EQ(log.Count("U+0E01"), 1);
  // Laid out again (a new width), the same text is not reported again.
  l->overflow = UILabel::Overflow::ResizeHeight;
  l->width = 400;
  l->printedSize();
  EXPECT_EQ(log.Count("U+0E01"), 1);
  // The missing letter adds no width, but the spaces on both sides of it stay, hence the two
  // spaces in the measured string.
  EXPECT_FLOAT_EQ(withGap.x, TextRenderer::MeasureLine("fire  truck", TextLanguage::English, 30));
}

TEST_F(Label, DrawsWithEffectsUnderTheText) {
  UILabel* l = Make("Fire", 40);
  l->color = {1, 0, 0, 1};
  l->effectStyle = UILabel::Effect::Outline;
  l->effectColor = {0, 0, 1, 1};
  const DrawList list = Build();
  // Each copy of the text is one quad of 4 vertices, however many letters it has, so the text
  // itself starts at vertex 16. The assert guards the indexing below.
  ASSERT_EQ(list.vertices().size(), 5u * 4u);  // four outline copies, then the text
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.vertices()[i * 4].color, (Color32{0, 0, 255, 255}));
  EXPECT_EQ(list.vertices()[16].color, (Color32{255, 0, 0, 255}));
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_GT(list.batches()[0].texture->width(), 40);
}

// A scale tween draws the text it has scaled, rather than rasterising it at every step; at rest
// it is made sharp for the scale it rests at.
TEST_F(Label, AScaleTweenDrawsTheTextScaledAndRestsSharp) {
  UILabel* l = Make("Play", 40);
  struct Image {
    uint64_t id = 0;
    int width = 0;
  };
  // Each call builds a frame, so calling it twice at one scale is what puts the label at rest. An
  // empty draw list gives id 0.
  auto image = [&] {
    const DrawList list = Build();
    if (list.batches().empty()) return Image{};
    return Image{list.batches()[0].textureId, list.batches()[0].texture->width()};
  };
  const Image first = image();
  ASSERT_NE(first.id, 0u);
  for (float s : {1.01f, 1.03f, 1.05f, 1.02f, 0.98f}) {
    l->node()->localScale = {s, s, 1};
    EXPECT_EQ(image().id, first.id) << "scale " << s;
  }
  const Image rested = image();  // at rest at 0.98: once more, sharp
  EXPECT_NE(rested.id, first.id);
  EXPECT_EQ(image().id, rested.id);
  l->node()->localScale = {1.2f, 1.2f, 1};
  EXPECT_EQ(image().id, rested.id);
  // Against the image made at 0.98, 1.2 is growth of about 1.22 and keeps it, while 1.6 is about
  // 1.63 and passes the half.
  l->node()->localScale = {1.6f, 1.6f, 1};
  EXPECT_GT(image().width, first.width * 4 / 3) << "outgrown by half while moving: rasterised larger";
}

}  // namespace
