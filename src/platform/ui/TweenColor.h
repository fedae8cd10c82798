#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UITweener.h"

namespace engine {

class Node;
class UIWidget;

// Tweens the colour of the widget on its node (clamped, alpha included).
class TweenColor : public UITweener {
 public:
  Color from = Color::white();
  Color to = Color::white();

  Color value() const;
  void SetValue(Color c);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenColor* Begin(Node* node, float duration, Color to);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  float StepsAcross() const override;

 private:
  UIWidget* widget() const;
};

}  // namespace engine
