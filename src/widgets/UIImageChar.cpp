/*
 * Draws a character as stacked sprites. Set asks the font for the sprite name and sends the
 * layers, lowest first, through Layer, which shares one depth counter between them. SpriteSize
 * serves both measuring and drawing, so a reported width matches the drawn one.
 */
#include "widgets/UIImageChar.h"

#include "common/Format.h"
#include "platform/core/Node.h"
#include "platform/ui/UISprite.h"
#include "widgets/UIImageFont.h"

using namespace engine;

namespace firelane {

// A missing sprite, atlas, name or atlas entry counts as size 0. The scaled size is cut, not
// rounded: 15 at scale 0.5 gives 7.
int UIImageChar::SpriteSize(const std::string& name, bool wantWidth) const {
  if (!m_goSprite || !m_goSprite->atlas || name.empty()) return 0;
  const UISpriteData* d = m_goSprite->atlas->GetSprite(name);
  if (!d) return 0;
  return static_cast<int>(static_cast<float>(wantWidth ? d->width : d->height) * m_spriteScale);
}

int UIImageChar::width() const { return m_goSprite ? SpriteSize(m_goSprite->spriteName, true) : 0; }
int UIImageChar::height() const { return m_goSprite ? SpriteSize(m_goSprite->spriteName, false) : 0; }

int UIImageChar::GetWidth(char16_t value) const {
  return SpriteSize(UIImageFont::Inst().GetSpriteName(value), true);
}
int UIImageChar::GetHeight(char16_t value) const {
  return SpriteSize(UIImageFont::Inst().GetSpriteName(value), false);
}

void UIImageChar::Layer(UISprite* s, const std::string& name, Color c, int& depth) {
  // Outlines take the glyph's atlas because SpriteSize measures every name there.
  if (m_goSprite) s->atlas = m_goSprite->atlas;
  s->spriteName = name;
  s->color = c;
  s->SetDimensions(SpriteSize(name, true), SpriteSize(name, false));
  s->depth = depth++;
  s->node()->SetActive(true);
}

void UIImageChar::Set(int depth, char16_t value, Color color, bool outline, Color outlineColor, bool outline02,
                      Color outlineColor02) {
  const std::string n = UIImageFont::Inst().GetSpriteName(value);
  // A character the font lacks draws nothing; its place in the row is only the margin.
  const bool known = !n.empty();
  // Only shown layers advance d: from depth 5, both outlines and the glyph get 5, 6 and 7, while a
  // glyph without outlines gets 5.
  int d = depth;
  if (m_goSpriteOutline02) {
    if (outline02 && known)
      Layer(m_goSpriteOutline02, Format("{0}_outline", n), outlineColor02, d);
    else
      m_goSpriteOutline02->node()->SetActive(false);
  }
  if (m_goSpriteOutline) {
    if (outline && known)
      Layer(m_goSpriteOutline, Format("{0}_strok", n), outlineColor, d);
    else
      m_goSpriteOutline->node()->SetActive(false);
  }
  if (m_goSprite) {
    if (known)
      Layer(m_goSprite, n, color, d);
    else
      m_goSprite->node()->SetActive(false);
  }
}

}  // namespace firelane
