#pragma once
// Base of panels and widgets: the alpha that multiplies down the hierarchy. A rect's final
// alpha is its nearest ancestor rect's final alpha times its own.
#include "platform/core/Component.h"

namespace engine {

class UIRect : public Component {
 public:
  virtual float alpha() const = 0;
  virtual void SetAlpha(float a) = 0;
  float finalAlpha() const;
  // The nearest UIRect on an ancestor node (this node's other components are not counted).
  UIRect* parentRect() const;
};

}  // namespace engine
