#pragma once
// The shared half of the tweens that drive a three-float value of their node (position,
// scale, Euler angles): from, to, and Begin() from the current value.
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/ui/TweenBegin.h"
#include "platform/ui/UITweener.h"

namespace engine {

class TweenVec3 : public UITweener {
 public:
  Vec3 from;
  Vec3 to;

  virtual Vec3 value() const = 0;
  virtual void SetValue(Vec3 v) = 0;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  // Reuses (or adds) the node's tween of this kind and plays it from the current value.
  template <class T>
  static T* BeginOn(Node* node, float duration, Vec3 toValue) {
    T* t = GetOrAddTween<T>(node);
    t->from = t->value();
    t->to = toValue;
    t->BeginReset(duration);
    return t;
  }
};

}  // namespace engine
