/*
 * Turns a seeded random generator into player input, at most one input a frame. When no steps are
 * left, Tick has Plan lay out a whole gesture, then takes one step per call from the back of the
 * list and queues it. Each gesture closes with a marker step that counts it as done and fires
 * afterEvent, so the callback runs only after the gesture's last input has had a frame to take
 * effect.
 */
#include "app/Monkey.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UICamera.h"

namespace firelane {

// A negative count becomes 0, which makes finished() true from the start.
Monkey::Monkey(int64_t events, uint32_t seed) : m_events(std::max<int64_t>(0, events)), m_rng(seed) {}

Monkey::~Monkey() { Detach(); }

void Monkey::Attach(engine::Engine& engine) {
  // Detaching first keeps a second Attach from leaving two hooks that would each tick every frame.
  Detach();
  m_engine = &engine;
  m_hook = engine.AddHook(engine::FramePhase::Input, [this] { Tick(); });
}

void Monkey::Detach() {
  if (m_engine) m_engine->RemoveHook(m_hook);
  m_engine = nullptr;
}

engine::Vec2 Monkey::RandomPoint() {
  // A little beyond the screen too: fingers start and end at its edges.
  std::uniform_real_distribution<float> x(-8.f, float(engine::Screen::width) + 8.f);
  std::uniform_real_distribution<float> y(-8.f, float(engine::Screen::height) + 8.f);
  return {x(m_rng), y(m_rng)};
}

void Monkey::Plan() {
  using K = Step::Kind;
  std::vector<Step> plan;
  // Of 100 equal draws, 0 to 44 are a tap, 45 to 89 a drag and 90 to 99 the back key.
  const int kind = std::uniform_int_distribution<int>(0, 99)(m_rng);
  if (kind < 45) {
    const engine::Vec2 p = RandomPoint();
    plan = {{K::Down, p}, {K::Up, p}};
    ++m_taps;
  } else if (kind < 90) {
    const engine::Vec2 a = RandomPoint(), b = RandomPoint();
    const int moves = std::uniform_int_distribution<int>(1, 24)(m_rng);
    plan.push_back({K::Down, a});
    // With 4 moves the points lie at 1/4, 2/4, 3/4 and 4/4 of the way, so the finger has reached b
    // before it lifts there.
    for (int i = 1; i <= moves; ++i) plan.push_back({K::Move, a + (b - a) * (float(i) / float(moves))});
    plan.push_back({K::Up, b});
    ++m_drags;
  } else {
    plan = {{K::KeyDown, {}}, {K::KeyUp, {}}};
    ++m_backs;
  }
  // Now and then a pause, so animations, tweens and drives get to play between inputs.
  const int idle = std::uniform_int_distribution<int>(0, 9)(m_rng) < 8 ? 0 : std::uniform_int_distribution<int>(1, 40)(m_rng);
  for (int i = 0; i < idle; ++i) plan.push_back({K::Idle, {}});
  plan.push_back({K::EndOfEvent, {}});
  std::reverse(plan.begin(), plan.end());
  m_steps = std::move(plan);
  ++m_started;
}

void Monkey::Tick() {
  if (m_steps.empty()) {
    if (m_started == m_events) return;
    Plan();
  }
  using K = Step::Kind;
  for (;;) {
    const Step s = m_steps.back();
    m_steps.pop_back();
    engine::TouchEvent e;
    e.id = 0;
    e.screen = s.at;
    switch (s.kind) {
      case K::Down: e.phase = engine::TouchEvent::Phase::Down; engine::UICamera::QueueEvent(e); return;
      case K::Move: e.phase = engine::TouchEvent::Phase::Move; engine::UICamera::QueueEvent(e); return;
      case K::Up: e.phase = engine::TouchEvent::Phase::Up; engine::UICamera::QueueEvent(e); return;
      case K::KeyDown: engine::Input::QueueKeyDown(engine::Key::Escape); return;
      case K::KeyUp: engine::Input::QueueKeyUp(engine::Key::Escape); return;
      case K::Idle: return;
      case K::EndOfEvent:
        // The event's last input was delivered last frame; its effects are in the scene now.
        ++m_done;
        if (afterEvent) afterEvent();
        // Planning the next gesture here sends its first step in this same call, so the marker
        // costs no frame between gestures.
        if (m_steps.empty() && m_started < m_events) {
          Plan();
          continue;
        }
        return;
    }
  }
}

}  // namespace firelane
