#pragma once
// What the board's pieces need of an animation player: play a named state, and read the
// current state and its normalised time (whole part: completed loops; a one-shot stays at 1).
#include <string>

namespace firelane {

class IAnimationPlayer {
 public:
  virtual ~IAnimationPlayer() = default;
  virtual void Play(const std::string& state) = 0;
  virtual const std::string& currentState() const = 0;
  virtual float normalizedTime() const = 0;
};

}  // namespace firelane
