/*
 * Blends the colour of the UIWidget on the tween's node; without one, reads give white and writes
 * do nothing.
 */
#include "platform/ui/TweenColor.h"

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
  // Replaces the start of a reused tween with the colour shown now, so a restart continues from
  // there.
  t->from = t->value();
  t->to = toValue;
  t->BeginReset(duration);
  return t;
}

}  // namespace engine
