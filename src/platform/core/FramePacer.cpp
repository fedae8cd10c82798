#include "platform/core/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
double Interval(double hz) { return hz > 0 ? 1.0 / hz : 0; }
// A wait ending this near a frame of the pace is served by that frame: the wait ends a little
// late, or the frame comes a little late, rather than two frames a few milliseconds apart.
constexpr double kCoincide = 0.004;
}  // namespace

void FramePacer::FrameRan(double startTime, FrameDemand demand, double timerDue, double ambientHz) {
  const bool shown = PresentDue(startTime) || demand == FrameDemand::Full;
  if (shown) {
    // A frame of the pace that ran a little off its time (the loop sleeps whole milliseconds)
    // keeps the pace's own time, so small errors do not add up to another rate.
    const bool ofThePace = m_ranOnce && !m_input && m_demand != FrameDemand::Idle;
    const double due = PaceDue();
    m_shownAt = ofThePace && std::abs(startTime - due) <= kCoincide / 2 ? due : startTime;
    m_demand = demand;
    m_ambientAsked = ambientHz;
  } else {
    // Nothing of this frame was shown, so what moved before still waits to be: the pace stays
    // that of the last shown frame, or faster if this one asked for more.
    if (demand == FrameDemand::Ambient && m_demand == FrameDemand::Ambient)
      m_ambientAsked = (ambientHz <= 0 || m_ambientAsked <= 0) ? 0 : std::max(ambientHz, m_ambientAsked);
    else if (demand > m_demand) {
      m_demand = demand;
      m_ambientAsked = ambientHz;
    }
  }
  m_lastStart = startTime;
  m_timerDue = timerDue;
  m_ranOnce = true;
  m_input = false;
}

double FramePacer::PaceDue() const {
  // Nothing moves: the pace is the idle rate's, counted from any frame.
  if (m_demand == FrameDemand::Idle) return m_lastStart + IntervalFor(FrameDemand::Idle);
  return m_shownAt + IntervalFor(m_demand);
}

bool FramePacer::PresentDue(double now) const {
  // Still, the first change shows at once; a frame of the pace shows even when the loop woke a
  // little early for it.
  if (!m_ranOnce || m_input || m_demand == FrameDemand::Idle) return true;
  return now >= PaceDue() - kCoincide / 2;
}

void FramePacer::SetVisible(bool visible) {
  // Shown again: the first frame runs at once, whatever the last one asked.
  if (visible && !m_visible) m_ranOnce = false;
  m_visible = visible;
}

double FramePacer::IntervalFor(FrameDemand demand) const {
  switch (demand) {
    case FrameDemand::Full: return Interval(m_rates.displayHz);
    case FrameDemand::Ambient: {
      const double asked = m_ambientAsked > 0 ? std::min(m_ambientAsked, m_rates.ambientHz) : m_rates.ambientHz;
      return Interval(std::min(asked, m_rates.displayHz));
    }
    case FrameDemand::Idle: break;
  }
  return Interval(std::min(m_rates.idleHz, m_rates.displayHz));
}

double FramePacer::SecondsUntilNextFrame(double now) const {
  if (!m_visible) return kForever;
  if (!m_ranOnce) return 0;
  const double soonest = m_lastStart + IntervalFor(FrameDemand::Full);
  if (m_input) return std::max(0.0, soonest - now);
  double due = PaceDue();
  if (m_timerDue <= due - kCoincide) {
    // A wait ending well before the pace brings a frame forward, never beyond the display's
    // rate; that frame presents nothing unless it is the pace's.
    due = std::min(due, std::max(m_timerDue, soonest));
  } else if (m_timerDue < due + kCoincide) {
    due = std::max(due, m_timerDue);
  }
  return std::max(0.0, due - now);
}

}  // namespace engine
