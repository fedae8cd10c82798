#pragma once
// What the animation player needs from a sprite widget: the drawing layer binds its widgets
// through this, so the player never depends on how sprites are drawn. A component implements
// it and is found with GetComponent on the animated object.
#include <string>

#include "platform/core/Math.h"

namespace engine {

class AnimTarget {
 public:
  virtual ~AnimTarget() = default;
  virtual void SetSprite(const std::string& spriteName) = 0;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  // The point of the sprite at the object's origin, as fractions of its size from the top-left.
  virtual void SetPivot(Vec2 pivot) = 0;
  // For a widget that cannot pivot at any point: where its own origin must sit relative to the
  // pivot point, in the object's unturned, unscaled frame. The player moves the object so.
  virtual Vec2 originOffset() const { return {}; }
};

}  // namespace engine
