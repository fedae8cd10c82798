#pragma once
#include "platform/ui/UITweener.h"

namespace engine {

class Node;
class UIRect;

// Tweens the alpha of the widget or panel on its node (clamped: alpha never leaves 0..1).
class TweenAlpha : public UITweener {
 public:
  float from = 1;
  float to = 1;

  float value() const;
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenAlpha* Begin(Node* node, float duration, float to);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  float StepsAcross() const override;

 private:
  UIRect* rect() const;
};

}  // namespace engine
