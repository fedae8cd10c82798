#include "platform/ui/TweenPosition.h"

#include "platform/core/Node.h"
#include "platform/ui/TweenBegin.h"

namespace engine {

Vec3 TweenPosition::value() const { return node()->localPosition; }
void TweenPosition::SetValue(Vec3 v) { node()->localPosition = v; }

void TweenPosition::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

TweenPosition* TweenPosition::Begin(Node* node, float duration, Vec3 toValue) {
  auto* t = GetOrAddTween<TweenPosition>(node);
  t->from = t->value();
  t->to = toValue;
  t->BeginReset(duration);
  return t;
}

}  // namespace engine
