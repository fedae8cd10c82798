#pragma once
// A text widget. The text is laid out in UI units (so printedSize does not depend on the
// screen) and rasterised at the screen's scale (so it is sharp); both are cached per label
// and redone only when something they depend on changes.
#include <optional>
#include <string>

#include "platform/text/TextRenderer.h"
#include "platform/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
 public:
  // ShrinkContent: wrap, then shrink the font until the text fits the widget.
  // ClampContent: wrap, drop lines below the widget. ResizeFreely: no wrap, the widget takes
  // the text's size. ResizeHeight: wrap at the width, the height follows the text.
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  // Outline draws the text at four diagonal offsets under it, Outline8 at eight.
  enum class Effect { None, Shadow, Outline, Outline8 };

  std::string text;
  int fontSize = 16;
  TextAlignment alignment = TextAlignment::Automatic;
  Overflow overflow = Overflow::ShrinkContent;
  Effect effectStyle = Effect::None;
  Color effectColor = Color::black();
  Vec2 effectDistance{1, 1};
  float spacingY = 0;
  int maxLineCount = 0;  // 0: no limit
  bool multiLine = true;
  // The face to draw with; unset follows FontLibrary's current language.
  std::optional<TextLanguage> language;

  // Size of the text as drawn, in UI units, after any pending change has been processed.
  Vec2 printedSize();
  // The font size in use after shrinking.
  int finalFontSize();
  const TextLayout& layout();
  void MakePixelPerfect() override;
  void OnFill(UIGeometry& geometry, const UIFillContext& context) override;

 private:
  void ProcessText();
  TextStyle StyleAt(int size) const;
  TextAlignment EffectiveAlignment() const;

  std::string m_layoutKey;
  TextLayout m_layout;
  TextStyle m_style;
  std::string m_imageKey;
  TextImage m_image;
  float m_imageScale = 0;  // the pixel scale m_image was rasterised at
  float m_lastScale = -1;  // last frame's pixel scale: a change means a transform is moving
  std::string m_warnedText;
};

}  // namespace engine
