#pragma once
#include "platform/ui/TweenVec3.h"

namespace engine {

// Tweens its node's local scale from `from` to `to` (unclamped, so easing curves may overshoot).
class TweenScale : public TweenVec3 {
 public:
  Vec3 value() const override { return node()->localScale; }
  void SetValue(Vec3 v) override { node()->localScale = v; }
  static TweenScale* Begin(Node* node, float duration, Vec3 to) { return BeginOn<TweenScale>(node, duration, to); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  float StepsAcross() const override;
};

}  // namespace engine
