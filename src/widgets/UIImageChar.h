#pragma once
// One character of an image-font label: the glyph sprite and up to two outline sprites under
// it ("{name}_strok" first, "{name}_outline" lowest), all from the glyph's atlas.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UISprite;
}

namespace firelane {

class UIImageChar : public engine::Component {
 public:
  engine::UISprite* m_goSprite = nullptr;
  engine::UISprite* m_goSpriteOutline = nullptr;
  engine::UISprite* m_goSpriteOutline02 = nullptr;
  float m_spriteScale = 1;

  // The glyph sprite's current atlas size times the scale, truncated.
  int width() const;
  int height() const;
  // The atlas size of the sprite that draws `value`; 0 for a character the font lacks.
  int GetWidth(char16_t value) const;
  int GetHeight(char16_t value) const;
  // Draws `value`: shown layers take consecutive depths from `depth`, the glyph on top.
  void Set(int depth, char16_t value, engine::Color color, bool outline, engine::Color outlineColor, bool outline02,
           engine::Color outlineColor02);

 private:
  int SpriteSize(const std::string& name, bool wantWidth) const;
  void Layer(engine::UISprite* s, const std::string& name, engine::Color c, int& depth);
};

}  // namespace firelane
