/*
 * Blends node positions and creates slot-held tweens on first use.
 */
#include "platform/ui/TweenPosition.h"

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

}  // namespace engine
