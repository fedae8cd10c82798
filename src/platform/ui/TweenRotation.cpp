#include "platform/ui/TweenRotation.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/TweenBegin.h"

namespace engine {

Vec3 TweenRotation::value() const { return node()->localEulerAngles; }
void TweenRotation::SetValue(Vec3 v) { node()->localEulerAngles = v; }

void TweenRotation::OnUpdate(float f, bool) {
  f = std::clamp(f, 0.f, 1.f);
  SetValue(Vec3::LerpUnclamped(from, to, f));
}

TweenRotation* TweenRotation::Begin(Node* node, float duration, Vec3 toValue) {
  auto* t = GetOrAddTween<TweenRotation>(node);
  t->from = t->value();
  t->to = toValue;
  t->BeginReset(duration);
  return t;
}

}  // namespace engine
