#pragma once
// An animation player that keeps only the clock of a state: its name, length and looping read
// from "Anim/<state>" (length 1 s, one-shot when the file is missing). It stands in where no
// picture needs to move, e.g. on headless boards.
#include <string>

#include "game/IAnimationPlayer.h"
#include "platform/core/Component.h"

namespace firelane {

class AnimStateClock : public engine::Component, public IAnimationPlayer {
 public:
  void Play(const std::string& state) override;
  const std::string& currentState() const override { return m_state; }
  float normalizedTime() const override;
  int playCount() const { return m_playCount; }
  void Update() override;

 private:
  std::string m_state;
  float m_time = 0;
  float m_length = 1;
  bool m_loop = false;
  int m_playCount = 0;
};

}  // namespace firelane
