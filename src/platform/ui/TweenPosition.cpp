#include "platform/ui/TweenPosition.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenPosition* TweenPosition::Ensure(Node* node, TweenPosition*& slot) {
  if (!slot) {
    slot = node->AddComponent<TweenPosition>();
    slot->ignoreTimeScale = false;
    slot->SetEnabled(false);
  }
  return slot;
}

// An f of 1.1 between 0 and 10 gives 11, past the end.
void TweenPosition::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

// One and a half units (virtual pixels) a step.
float TweenPosition::StepsAcross() const {
  return std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), std::abs(to.z - from.z)}) / 1.5f;
}

}  // namespace engine
