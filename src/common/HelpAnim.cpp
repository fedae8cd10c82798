/*
 * Checks an animator's progress through its current state.
 */
#include "common/HelpAnim.h"

#include "platform/anim/Animator.h"

namespace firelane {

bool Help::IsAnimatorPlaying(const engine::Animator* animator, float) {
  return animator && animator->normalizedTime() < 1.f;
}

bool Help::IsAnimatorPlaying(const engine::Animator* animator, float playingTime, const std::string& stateName) {
  // The first test also rejects a null animator, so it must precede IsName.
  return IsAnimatorPlaying(animator, playingTime) && animator->IsName(stateName);
}

}  // namespace firelane
