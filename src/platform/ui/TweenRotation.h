#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UITweener.h"

namespace engine {

class Node;

// Tweens its node's Euler angles (degrees), each angle interpolated on its own and clamped.
class TweenRotation : public UITweener {
 public:
  Vec3 from;
  Vec3 to;

  Vec3 value() const;
  void SetValue(Vec3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenRotation* Begin(Node* node, float duration, Vec3 to);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
