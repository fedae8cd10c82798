/*
 * Advances a factor between 0 and 1 over time, shapes it in Sample and hands the result to
 * OnUpdate. The sign of m_amountPerDelta is the playing direction, which Play, Toggle and
 * ping-pong turns flip and the resets read. A tween played once disables itself at its end and
 * then runs its callbacks.
 */
#include "platform/ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameActivity.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace engine {

UITweener* UITweener::current = nullptr;

void UITweener::AddOnFinished(std::function<void()> callback, bool oneShot) {
  m_onFinished.push_back({std::move(callback), oneShot});
}

void UITweener::ClearOnFinished() { m_onFinished.clear(); }

void UITweener::SetTweenFactor(float f) { Sample(std::clamp(f, 0.f, 1.f), false); }

// The rate is rebuilt only when duration changes, keeping its sign so that a new duration does not
// reverse the tween.
float UITweener::amountPerDelta() {
  if (duration == 0) return 1000;
  if (m_duration != duration) {
    m_duration = duration;
    const float rate = std::abs(duration > 0 ? 1.f / duration : 1000.f);
    m_amountPerDelta = m_amountPerDelta < 0 ? -rate : rate;
  }
  return m_amountPerDelta;
}

// A loop of 60 steps over 2 seconds asks for 30 Hz. Zero steps or no duration gives 0.
float UITweener::LoopRateHz() {
  // Below this a loop reads as stepping, however small its steps.
  constexpr float kSlowest = 10;
  const float steps = StepsAcross();
  if (steps <= 0 || duration <= 0) return 0;
  return std::max(kSlowest, steps / duration);
}

void UITweener::Start() { Update(); }

void UITweener::Update() {
  float delta = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
  const float now = ignoreTimeScale ? Time::unscaledTime : Time::time;
  if (!m_started) {
    delta = 0;
    m_started = true;
    m_startTime = now + delay;
  }
  if (now < m_startTime) {
    // Waiting out its delay moves nothing: one frame when it ends is all it needs.
    const float scale = ignoreTimeScale ? 1.f : Time::timeScale;
    // Turns tween time into real time: 0.5 s left at time scale 0.5 is a 1 s wait. A paused clock
    // requests nothing, as the delay is not running down.
    if (scale > 0) FrameActivity::RequestFrameIn((m_startTime - now) / scale);
    return;
  }
  // A tween played once is a move or a transition; a looping one is ambient, at its own pace.
  if (style == Style::Once && !ambient) FrameActivity::Request(FrameDemand::Full);
  else FrameActivity::RequestAmbient(LoopRateHz());

  m_factor += duration == 0 ? 1.f : amountPerDelta() * delta;
  if (style == Style::Loop) {
    if (m_factor > 1) m_factor -= std::floor(m_factor);
  } else if (style == Style::PingPong) {
    // Overshoot is reflected, not cut: 1.2 becomes 0.8 and heads back, which keeps the period
    // even.
    if (m_factor > 1) {
      m_factor = 1 - (m_factor - std::floor(m_factor));
      m_amountPerDelta = -m_amountPerDelta;
    } else if (m_factor < 0) {
      m_factor = -m_factor;
      m_factor -= std::floor(m_factor);
      m_amountPerDelta = -m_amountPerDelta;
    }
  }

  if (style == Style::Once && (duration == 0 || m_factor > 1 || m_factor < 0)) {
    // Clamped so that the last sample lands exactly on the end, whatever the frame's overshoot.
    m_factor = std::clamp(m_factor, 0.f, 1.f);
    Sample(m_factor, true);
    // Must come before the callbacks: disabling afterwards would stop a tween that a callback had
    // just replayed.
    SetEnabled(false);
    UITweener* before = current;
    current = this;
    // Copy: a callback may add callbacks or replay the tween.
    auto callbacks = m_onFinished;
    // One-shots go before the calls, so one added by a running callback survives for the next
    // finish.
    std::erase_if(m_onFinished, [](const Callback& c) { return c.oneShot; });
    for (auto& c : callbacks) c.fn();
    current = before;
  } else {
    Sample(m_factor, false);
  }
}

void UITweener::OnDisable() { m_started = false; }

// Four parabolas, each meeting the next near 1, with dips to 0.75, 0.9375 and 0.984375 between
// them.
float UITweener::BounceLogic(float v) {
  if (v < 0.363636f) return 7.5685f * v * v;
  if (v < 0.727272f) { v -= 0.545454f; return 7.5625f * v * v + 0.75f; }
  if (v < 0.90909f) { v -= 0.818181f; return 7.5625f * v * v + 0.9375f; }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

void UITweener::Sample(float factor, bool isFinished) {
  float v = std::clamp(factor, 0.f, 1.f);
  switch (method) {
    case Method::EaseIn: v = 1 - std::sin(0.5f * kPi * (1 - v)); break;
    case Method::EaseOut: v = std::sin(0.5f * kPi * v); break;
    case Method::EaseInOut: v = v - std::sin(2 * kPi * v) / (2 * kPi); break;
    case Method::BounceIn: v = BounceLogic(v); break;
    case Method::BounceOut: v = 1 - BounceLogic(1 - v); break;
    case Method::Linear: break;
  }
  // The custom curve is applied on top of the easing, and its result is not clamped.
  OnUpdate(animationCurve ? animationCurve(v) : v, isFinished);
}

// Keeps the factor, so reversing midway continues from the current position. Only a disabled tween
// waits out its delay again.
void UITweener::Play(bool forward) {
  m_amountPerDelta = std::abs(amountPerDelta());
  if (!forward) m_amountPerDelta = -m_amountPerDelta;
  if (!enabled()) {
    SetEnabled(true);
    m_started = false;
  }
  Update();
}

// Reverses from any factor above 0, and from 0 goes forward.
void UITweener::Toggle() {
  if (m_factor > 0)
    m_amountPerDelta = -amountPerDelta();
  else
    m_amountPerDelta = std::abs(amountPerDelta());
  SetEnabled(true);
}

// The beginning depends on direction: a tween set to play backwards starts at 1.
void UITweener::ResetToBeginning() {
  m_started = false;
  m_factor = amountPerDelta() < 0 ? 1.f : 0.f;
  Sample(m_factor, false);
}

void UITweener::BeginReset(float newDuration) {
  style = Style::Once;
  animationCurve = nullptr;
  duration = newDuration;
  m_started = false;
  m_factor = 0;
  m_amountPerDelta = std::abs(amountPerDelta());
  SetEnabled(true);
  // Nothing to animate, so the end state is applied at once; the finish callbacks are not run
  // here.
  if (newDuration <= 0) {
    Sample(1, true);
    SetEnabled(false);
  }
}

// Rewinds without sampling, so the animated value stays as it is until the next update.
void UITweener::ResetForTweenController() {
  m_started = false;
  m_factor = m_amountPerDelta < 0 ? 1.f : 0.f;
}

}  // namespace engine
