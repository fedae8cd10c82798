/*
 * Awake gathers the node's tweens once as plain pointers and OnEnable restarts them, so a tween
 * added after Awake is not replayed.
 */
#include "effects/TweenAutoReplay.h"

#include "platform/core/Node.h"
#include "platform/ui/UITweener.h"

namespace firelane {

void TweenAutoReplay::Awake() {
  m_tweens.clear();
  for (auto& c : node()->components())
    if (auto* t = dynamic_cast<engine::UITweener*>(c.get())) m_tweens.push_back(t);
}

void TweenAutoReplay::OnEnable() {
  for (engine::UITweener* t : m_tweens) {
    t->SetEnabled(true);
    t->ResetToBeginning();
  }
}

}  // namespace firelane
