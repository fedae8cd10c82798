#pragma once
#include "platform/ui/TweenVec3.h"

namespace engine {

// Tweens its node's local position from `from` to `to` (unclamped, so easing curves may overshoot).
class TweenPosition : public TweenVec3 {
 public:
  Vec3 value() const override { return node()->localPosition; }
  void SetValue(Vec3 v) override { node()->localPosition = v; }
  static TweenPosition* Begin(Node* node, float duration, Vec3 to) { return BeginOn<TweenPosition>(node, duration, to); }
  // The tween held in `slot`, added to the node (disabled, on game time) the first time: what
  // the pieces that slide on demand (tiles, the truck) keep.
  static TweenPosition* Ensure(Node* node, TweenPosition*& slot);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
  float StepsAcross() const override;
};

}  // namespace engine
