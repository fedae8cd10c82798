/*
 * Blends the colour of the UIWidget on a node, alpha included. With no widget there, reads give
 * white and writes do nothing.
 */
#include "platform/ui/TweenColor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/TweenBegin.h"
#include "platform/ui/UIWidget.h"

namespace engine {

UIWidget* TweenColor::widget() const { return node() ? node()->GetComponent<UIWidget>() : nullptr; }

Color TweenColor::value() const {
  UIWidget* w = widget();
  return w ? w->color : Color::white();
}

void TweenColor::SetValue(Color c) {
  if (UIWidget* w = widget()) w->color = c;
}

void TweenColor::OnUpdate(float f, bool) { SetValue(Color::Lerp(from, to, f)); }

TweenColor* TweenColor::Begin(Node* node, float duration, Color toValue) {
  auto* t = GetOrAddTween<TweenColor>(node);
  t->from = t->value();
  t->to = toValue;
  t->BeginReset(duration);
  return t;
}

// Three levels of 255 a step, in the channel that changes most.
float TweenColor::StepsAcross() const {
  // The largest change sets the count and the channels are not summed: red moving by 0.2 and alpha
  // by 1 gives 1 * 255 / 3 = 85 steps.
  return std::max({std::abs(to.r - from.r), std::abs(to.g - from.g), std::abs(to.b - from.b), std::abs(to.a - from.a)}) *
         255.f / 3.f;
}

}  // namespace engine
