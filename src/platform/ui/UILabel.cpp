#include "platform/ui/UILabel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace engine {

TextAlignment UILabel::EffectiveAlignment() const {
  if (alignment != TextAlignment::Automatic) return alignment;
  const int col = PivotColumn(pivot);
  return col == 0 ? TextAlignment::Left : col == 1 ? TextAlignment::Center : TextAlignment::Right;
}

TextStyle UILabel::StyleAt(int size) const {
  TextStyle s;
  s.text = text;
  s.fontSize = size;
  s.language = language.value_or(FontLibrary::language());
  // A maxWidth of 0 is what turns wrapping off, for ResizeFreely and for single-line labels.
  const bool wraps = overflow != Overflow::ResizeFreely && multiLine;
  s.maxWidth = wraps ? static_cast<float>(width) : 0;
  s.spacingY = spacingY;
  s.maxLines = multiLine ? maxLineCount : 1;
  s.alignment = EffectiveAlignment();
  return s;
}

void UILabel::ProcessText() {
  const TextLanguage lang = language.value_or(FontLibrary::language());
  // The key must hold each field the layout depends on, or a change to it would go unnoticed.
  // Width counts as 0 in ResizeFreely and height as 0 in both resize modes, because this method
  // writes them itself and its own result must not look like a change.
  char head[160];
  std::snprintf(head, sizeof head, "%d|%d|%d|%d|%d|%g|%d|%d|%d|%d|", fontSize, static_cast<int>(overflow),
                static_cast<int>(lang), static_cast<int>(EffectiveAlignment()),
                overflow == Overflow::ResizeFreely ? 0 : width,
                static_cast<double>(spacingY), maxLineCount, multiLine ? 1 : 0,
                overflow == Overflow::ShrinkContent || overflow == Overflow::ClampContent ? height : 0, 0);
  std::string key = head + text;
  if (key == m_layoutKey) return;
  m_layoutKey = std::move(key);

  m_style = StyleAt(fontSize);
  m_layout = TextRenderer::Layout(m_style);
  if (overflow == Overflow::ShrinkContent) {
    // Wrapped text must fit the height; a single line must also fit the width.
    auto overflows = [&] {
      return m_layout.printedSize.y > static_cast<float>(height) ||
             (!multiLine && m_layout.printedSize.x > static_cast<float>(width));
    };
    // The full size was laid out above, so the search starts one below it and stops at 1 even if
    // the text still does not fit. m_style changes along with the layout because OnFill rasterises
    // from both.
    for (int size = fontSize - 1; size >= 1 && overflows(); --size) {
      m_style = StyleAt(size);
      m_layout = TextRenderer::Layout(m_style);
    }
  } else if (overflow == Overflow::ClampContent) {
    const float step = static_cast<float>(fontSize) + spacingY;
    // n lines need n * fontSize + (n - 1) * spacingY, so spacingY is added to the height before
    // dividing. With fontSize 16, spacingY 4 and height 60, 64 / 20 gives 3 lines, which take 56.
    // At least one line is kept.
    const int fit = std::max(1, static_cast<int>((static_cast<float>(height) + spacingY) / step));
    if (static_cast<int>(m_layout.lines.size()) > fit) {
      m_layout.lines.resize(fit);
      m_layout.lineWidths.resize(fit);
      float widest = 0;
      for (float w : m_layout.lineWidths) widest = std::max(widest, w);
      m_layout.printedSize = {widest, static_cast<float>(fit) * static_cast<float>(fontSize) +
                                          static_cast<float>(fit - 1) * spacingY};
    }
  }
  // Remembering the text stops a new layout of the same string, say after a width change, from
  // logging again.
  if (!m_layout.missingGlyphs.empty() && m_warnedText != text) {
    m_warnedText = text;
    std::string codes;
    for (char32_t c : m_layout.missingGlyphs) {
      char buf[16];
      std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
      codes += buf;
    }
    Log::Write(LogLevel::Warning, "[UILabel] the font has no glyph for" + codes + " in \"" + text + "\"");
  }
  if (overflow == Overflow::ResizeFreely) {
    width = static_cast<int>(std::ceil(m_layout.printedSize.x));
    height = static_cast<int>(std::ceil(m_layout.printedSize.y));
  } else if (overflow == Overflow::ResizeHeight) {
    height = static_cast<int>(std::ceil(m_layout.printedSize.y));
  }
}

Vec2 UILabel::printedSize() {
  ProcessText();
  return m_layout.printedSize;
}

int UILabel::finalFontSize() {
  ProcessText();
  return m_layout.fontSize;
}

const TextLayout& UILabel::layout() {
  ProcessText();
  return m_layout;
}

void UILabel::MakePixelPerfect() {
  const Vec2 s = printedSize();
  if (overflow == Overflow::ResizeFreely || overflow == Overflow::ShrinkContent)
    SetDimensions(static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y)));
}

namespace {
// The rung of a ladder of scales (steps of the square root of two from the screen's scale)
// nearest to `scale`.
float MovingRasterScale(float scale, float screenScale) {
  const float base = screenScale > 0 ? screenScale : 1.f;
  const float ratio = std::max(scale / base, 1e-3f);
  return base * std::exp2(std::round(std::log2(ratio) * 2.f) / 2.f);
}
}  // namespace

void UILabel::OnFill(UIGeometry& g, const UIFillContext& ctx) {
  ProcessText();
  if (m_layout.lines.empty()) return;
  // While a scale moves (a tween), the text already rasterised is drawn scaled: rasterising
  // it again each step would upload a texture a frame. Once it rests, it is made sharp at the
  // scale it rests at; a scale that outgrows the image by half is rasterised again during the
  // move, at no less than the screen's own scale so that a label growing from nothing does not
  // do it at every step, and on a fixed ladder of scales, so that what a moving label shows does
  // not depend on when it was last rasterised (a resized screen looks like one started so).
  const float scale = ctx.pixelScale;
  const bool moving = m_lastScale >= 0 && std::abs(scale - m_lastScale) > 1e-4f * std::max(1.f, scale);
  m_lastScale = scale;
  bool rasterise = m_layoutKey != m_imageKey || !m_image.texture;
  if (!rasterise && !moving) rasterise = std::abs(scale - m_imageScale) > 1e-3f * std::max(1.f, scale);
  if (!rasterise && moving) rasterise = scale > m_imageScale * 1.5f || scale < m_imageScale * 0.25f;
  if (rasterise) {
    m_imageKey = m_layoutKey;
    m_imageScale = moving ? std::max(MovingRasterScale(scale, ctx.screenScale), ctx.screenScale) : scale;
    m_image = TextRenderer::Rasterize(m_layout, m_style, m_imageScale);
  }
  if (!m_image.texture) return;
  g.texture = m_image.texture.get();

  // Place the printed box in the widget rect: horizontally by alignment, vertically by the
  // pivot's row.
  const Rect r = localRect();
  const Vec2 ps = m_layout.printedSize;
  float left = r.x;
  const TextAlignment a = m_style.alignment;
  if (a == TextAlignment::Center) left = r.x + (r.width - ps.x) * 0.5f;
  else if (a == TextAlignment::Right) left = r.xMax() - ps.x;
  float top = r.yMax();
  const int row = PivotRow(pivot);
  if (row == 1) top = r.y + (r.height + ps.y) * 0.5f;
  else if (row == 2) top = r.y + ps.y;
  left = std::round(left);
  top = std::round(top);

  const Rect& ir = m_image.rect;
  auto quad = [&](float dx, float dy, Color c) {
    const float x0 = left + ir.x + dx, x1 = x0 + ir.width;
    const float y1 = top - ir.y + dy, y0 = y1 - ir.height;
    g.AddRect(x0, y0, x1, y1, 0, 0, 1, 1, c);
  };
  Color fx = effectColor;
  fx.a *= color.a;
  const float ex = effectDistance.x, ey = effectDistance.y;
  switch (effectStyle) {
    case Effect::Shadow: quad(ex, -ey, fx); break;
    case Effect::Outline8:
      quad(-ex, 0, fx); quad(ex, 0, fx); quad(0, ey, fx); quad(0, -ey, fx);
      [[fallthrough]];
    case Effect::Outline:
      quad(ex, -ey, fx); quad(-ex, ey, fx); quad(ex, ey, fx); quad(-ex, -ey, fx);
      break;
    case Effect::None: break;
  }
  quad(0, 0, color);
}

}  // namespace engine
