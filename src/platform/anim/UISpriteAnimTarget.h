#pragma once
// Binds a UISprite to the animation player: sprite switches resize it to the sprite's pixels,
// alpha is the widget's own, and a pivot between the nine anchor points is made by centring
// the widget and letting the player shift the object.
#include <memory>

#include "platform/anim/AnimTarget.h"
#include "platform/core/Component.h"

namespace engine {

class UIAtlas;
class UISprite;

class UISpriteAnimTarget : public Component, public AnimTarget {
 public:
  // The atlas of the sprites the player creates for missing parts (the game sets its Game atlas).
  static inline std::shared_ptr<UIAtlas> partAtlas;

  UISprite* sprite() const;
  void SetSprite(const std::string& spriteName) override;
  float alpha() const override;
  void SetAlpha(float a) override;
  void SetPivot(Vec2 pivot) override;
  Vec2 originOffset() const override;

 private:
  Vec2 m_pivot{0.5f, 0.5f};
  bool m_freePivot = false;
};

}  // namespace engine
