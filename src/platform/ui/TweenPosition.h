#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UITweener.h"

namespace engine {

class Node;

// Tweens its node's localPosition from `from` to `to` (unclamped, so easing curves may overshoot).
class TweenPosition : public UITweener {
 public:
  Vec3 from;
  Vec3 to;

  Vec3 value() const;
  void SetValue(Vec3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  // Adds (or reuses) the tween on the node and plays it from the current value to `to`.
  static TweenPosition* Begin(Node* node, float duration, Vec3 to);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace engine
