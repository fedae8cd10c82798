#pragma once
// Binds the board's animation needs to the engine's animation player on the same node. A play
// request always starts the state from its beginning, so a repeated motion is seen again.
#include "game/IAnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace firelane {

class AnimatorPlayer : public engine::Component, public IAnimationPlayer {
 public:
  engine::Animator* animator() {
    if (!m_animator) m_animator = node()->GetComponent<engine::Animator>();
    if (!m_animator) m_animator = node()->AddComponent<engine::Animator>();
    return m_animator;
  }
  void Play(const std::string& state) override { animator()->Play(state, -1, 0.f); }
  const std::string& currentState() const override {
    static const std::string none;
    return m_animator ? m_animator->currentStateName() : none;
  }
  float normalizedTime() const override { return m_animator ? m_animator->normalizedTime() : 0.f; }

 private:
  engine::Animator* m_animator = nullptr;
};

}  // namespace firelane
