#pragma once
// `firelane --monkey N`: N random touches, drags and back-key presses fed to whatever scene is
// running, one input a frame, through the same queue the window uses. It lives on the engine,
// not in a scene, so it goes on across scene changes. Seeded: a seed replays the same run.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Engine;
}

namespace firelane {

class Monkey {
 public:
  Monkey(int64_t events, uint32_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  void Attach(engine::Engine& engine);
  void Detach();
  // One frame's input, in the screen's pixels (Screen::width x Screen::height); the hook calls
  // it, a test may too.
  void Tick();
  // After each whole event (a tap, a drag, a back press), for checks of the scene's state.
  std::function<void()> afterEvent;

  bool finished() const { return m_started == m_events && m_steps.empty(); }
  int64_t taps() const { return m_taps; }
  int64_t drags() const { return m_drags; }
  int64_t backs() const { return m_backs; }
  int64_t eventsDone() const { return m_done; }

 private:
  struct Step {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Idle, EndOfEvent } kind;
    engine::Vec2 at;
  };
  void Plan();
  engine::Vec2 RandomPoint();

  int64_t m_events;
  std::mt19937 m_rng;
  std::vector<Step> m_steps;  // the current event's frames, reversed (next at the back)
  int64_t m_started = 0, m_done = 0, m_taps = 0, m_drags = 0, m_backs = 0;
  engine::Engine* m_engine = nullptr;
  int m_hook = 0;
};

}  // namespace firelane
