#pragma once
#include "platform/ui/TweenVec3.h"

namespace engine {

// Tweens its node's Euler angles (degrees), each angle interpolated on its own and clamped.
class TweenRotation : public TweenVec3 {
 public:
  Vec3 value() const override { return node()->localEulerAngles; }
  void SetValue(Vec3 v) override { node()->localEulerAngles = v; }
  static TweenRotation* Begin(Node* node, float duration, Vec3 to) { return BeginOn<TweenRotation>(node, duration, to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  float StepsAcross() const override;
};

}  // namespace engine
