/*
 * Fades the UIRect on a node between two alphas. With no UIRect there, reads give 1 and writes do
 * nothing.
 */
#include "platform/ui/TweenAlpha.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/TweenBegin.h"
#include "platform/ui/UIRect.h"

namespace engine {

UIRect* TweenAlpha::rect() const { return node() ? node()->GetComponent<UIRect>() : nullptr; }

float TweenAlpha::value() const {
  UIRect* r = rect();
  return r ? r->alpha() : 1.f;
}

void TweenAlpha::SetValue(float v) {
  if (UIRect* r = rect()) r->SetAlpha(v);
}

void TweenAlpha::OnUpdate(float f, bool) {
  f = std::clamp(f, 0.f, 1.f);
  SetValue(from + (to - from) * f);
}

TweenAlpha* TweenAlpha::Begin(Node* node, float duration, float toValue) {
  auto* t = GetOrAddTween<TweenAlpha>(node);
  // Starts from the alpha shown now, so a fade begun again at 0.4 goes on from 0.4 instead of
  // jumping to its old start.
  t->from = t->value();
  t->to = toValue;
  t->BeginReset(duration);
  return t;
}

// Three levels of 255 a step.
float TweenAlpha::StepsAcross() const { return std::abs(to - from) * 255.f / 3.f; }

}  // namespace engine
