#pragma once
// Decides when the next frame runs, so a phone's battery is spent only on what the player sees
// move. A desktop loop asks how long to sleep; a browser's frame callback asks whether to run a
// frame now. Time is any steady clock in seconds; game time is not touched here (the engine's
// step takes the real time that passed, however long the pause between frames).
#include <limits>

#include "platform/core/FrameActivity.h"

namespace engine {

struct PacingRates {
  double displayHz = 60;  // the display's refresh; also the cap when presenting does not wait for it
  double ambientHz = 30;  // only ambient loops move
  double idleHz = 30;     // nothing moves: timers and polls still want a frame now and then
};

class FramePacer {
 public:
  static constexpr double kForever = std::numeric_limits<double>::infinity();

  explicit FramePacer(PacingRates rates = {}) : m_rates(rates) {}
  const PacingRates& rates() const { return m_rates; }
  void SetRates(const PacingRates& rates) { m_rates = rates; }

  // A frame that started at `startTime` has run and asked for `demand`; `timerDue` is when
  // the earliest timed wait of the scene ends (on the same clock), so it ends on time even at
  // the lower rates. `ambientHz` is the rate the frame's ambient loops asked for (0: the
  // ambient rate), never above the ambient rate.
  void FrameRan(double startTime, FrameDemand demand, double timerDue = kForever, double ambientHz = 0);
  // False for a frame at `now` that runs only because a timed wait ends between two frames of
  // the pace: it steps the game so the wait ends on time, but shows nothing new unless it asks
  // for the display's rate itself. So what moves is presented at the rate it asked for, however
  // many waits end in between.
  bool PresentDue(double now) const;
  // Input arrived: the next frame comes one display interval after the last one at the latest.
  void InputArrived() { m_input = true; }
  // Hidden, minimised or in the background: no frame runs until shown again.
  void SetVisible(bool visible);
  bool visible() const { return m_visible; }

  // Seconds from `now` until the next frame is due (0 when due or overdue); kForever while hidden.
  double SecondsUntilNextFrame(double now) const;
  // True when a frame should run at `now`; `slack` lets a caller woken a little early (a
  // browser's display callback: half its interval) run the frame now rather than one tick late.
  bool ShouldRunFrame(double now, double slack = 0.001) const { return SecondsUntilNextFrame(now) <= slack; }
  FrameDemand lastDemand() const { return m_demand; }

 private:
  double IntervalFor(FrameDemand demand) const;
  // When the next frame that may present is due, leaving timed waits aside.
  double PaceDue() const;

  PacingRates m_rates;
  bool m_visible = true;
  bool m_ranOnce = false;
  bool m_input = false;
  double m_lastStart = 0;
  double m_shownAt = 0;  // the start of the last frame that could present
  double m_timerDue = kForever;
  double m_ambientAsked = 0;
  FrameDemand m_demand = FrameDemand::Full;
};

}  // namespace engine
