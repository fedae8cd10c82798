/*
 * Passes animated sprite, alpha and pivot values on to the UISprite, which is looked up afresh on
 * each call; without one, no widget changes and alpha reads 1.
 */
#include "platform/anim/UISpriteAnimTarget.h"

#include "platform/core/Node.h"
#include "platform/ui/UISprite.h"

namespace engine {

UISprite* UISpriteAnimTarget::sprite() const { return GetComponent<UISprite>(); }

void UISpriteAnimTarget::SetSprite(const std::string& spriteName) {
  UISprite* s = sprite();
  if (!s || s->spriteName == spriteName) return;
  s->spriteName = spriteName;
  s->MakePixelPerfect();
}

float UISpriteAnimTarget::alpha() const {
  UISprite* s = sprite();
  return s ? s->color.a : 1.f;
}

void UISpriteAnimTarget::SetAlpha(float a) {
  if (UISprite* s = sprite()) s->color.a = a;
}

void UISpriteAnimTarget::SetPivot(Vec2 pivot) {
  m_pivot = pivot;
  UISprite* s = sprite();
  if (!s) return;
  auto anchor = [](float f) { return f == 0.f ? 0 : f == 0.5f ? 1 : f == 1.f ? 2 : -1; };
  const int column = anchor(pivot.x), row = anchor(pivot.y);
  m_freePivot = column < 0 || row < 0;
  // Pivot (1, 0.5) gives column 2, row 1 and so value 5; the cast relies on the enumerators being
  // in that order.
  s->pivot = m_freePivot ? Pivot::Center : static_cast<Pivot>(row * 3 + column);
}

Vec2 UISpriteAnimTarget::originOffset() const {
  UISprite* s = sprite();
  if (!m_freePivot || !s) return {};
  // Pivot (0.25, 0.5) on a widget 100 wide gives (25, 0).
  return {(0.5f - m_pivot.x) * float(s->width), (m_pivot.y - 0.5f) * float(s->height)};
}

}  // namespace engine
