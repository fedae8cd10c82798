#pragma once
// Whether an animation player is still in its first run of a state.
#include <string>

namespace engine {
class Animator;
}

namespace firelane::Help {

// True while the current state has not finished one run (normalised time below 1);
// playingTime is not used. The second form also needs the current state to be stateName.
bool IsAnimatorPlaying(const engine::Animator* animator, float playingTime);
bool IsAnimatorPlaying(const engine::Animator* animator, float playingTime, const std::string& stateName);

}  // namespace firelane::Help
