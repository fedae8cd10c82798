/*
 * Draws a text as one tinted quad, rasterising it again only when the key changes.
 */
#include "platform/text/ScreenText.h"

#include "platform/render/DrawList.h"

namespace engine {

void ScreenText::Draw(DrawList& list, const std::string& text, const Rect& box, int fontSize, Color colour,
                      TextLanguage language) {
  if (text.empty() || fontSize <= 0) return;
  // The text comes last, so a '|' inside it cannot blur the fields. Colour is left out because the
  // vertices carry it.
  std::string key = std::to_string(fontSize) + "|" + std::to_string(static_cast<int>(language)) + "|" + text;
  if (key != m_key) {
    m_key = std::move(key);
    TextStyle style;
    style.text = text;
    style.fontSize = fontSize;
    style.language = language;
    m_image = TextRenderer::Rasterize(TextRenderer::Layout(style), style, 1.f);
  }
  // Text that gave no texture keeps its key, so it is not rasterised again on each draw.
  if (!m_image.texture) return;
  const Color32 c = Color32::From(colour);
  const float x0 = box.x + m_image.rect.x, y0 = box.y + m_image.rect.y;
  const float x1 = x0 + m_image.rect.width, y1 = y0 + m_image.rect.height;
  const Vertex v[4] = {{x0, y0, c, 0, 0}, {x1, y0, c, 1, 0}, {x1, y1, c, 1, 1}, {x0, y1, c, 0, 1}};
  list.AddPolygon(m_image.texture.get(), v, 4);
}

}  // namespace engine
