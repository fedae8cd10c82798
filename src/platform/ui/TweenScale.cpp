#include "platform/ui/TweenScale.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIWidget.h"

namespace engine {

void TweenScale::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

// Steps of a unit and a half (virtual pixels) at the edge of the node's widget; a node without
// one is taken to be as wide as the design's screen.
float TweenScale::StepsAcross() const {
  float extent = 1080;
  if (const auto* w = node()->GetComponent<UIWidget>()) extent = static_cast<float>(std::max(w->width, w->height));
  return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) * extent / 1.5f;
}

}  // namespace engine
