#pragma once
// Base of panels and widgets: the alpha that multiplies down the hierarchy. A rect's final
// alpha is its nearest ancestor rect's final alpha times its own.
#include "platform/core/Component.h"

namespace engine {

class UIPanel;
class UIWidget;

class UIRect : public Component {
 public:
  UIRect();
  ~UIRect() override;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float a) = 0;
  float finalAlpha() const;
  // The nearest UIRect on an ancestor node (this node's other components are not counted).
  UIRect* parentRect() const;

  // The drawer walks every node each frame; these answer "is this component a rect, a panel,
  // a widget" without dynamic_cast, which compares type names here.
  static UIRect* From(Component* c);
  virtual UIPanel* asPanel() { return nullptr; }
  virtual UIWidget* asWidget() { return nullptr; }
};

}  // namespace engine
