#include "platform/ui/TweenScale.h"

#include "platform/core/Node.h"
#include "platform/ui/TweenBegin.h"

namespace engine {

Vec3 TweenScale::value() const { return node()->localScale; }
void TweenScale::SetValue(Vec3 v) { node()->localScale = v; }

void TweenScale::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

TweenScale* TweenScale::Begin(Node* node, float duration, Vec3 toValue) {
  auto* t = GetOrAddTween<TweenScale>(node);
  t->from = t->value();
  t->to = toValue;
  t->BeginReset(duration);
  return t;
}

}  // namespace engine
