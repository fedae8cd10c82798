#include "platform/core/FramePacer.h"

#include <algorithm>

namespace engine {

namespace {
double Interval(double hz) { return hz > 0 ? 1.0 / hz : 0; }
}  // namespace

void FramePacer::FrameRan(double startTime, FrameDemand demand, double timerDue, double ambientHz) {
  m_lastStart = startTime;
  m_ambientAsked = ambientHz;
  m_timerDue = timerDue;
  m_demand = demand;
  m_ranOnce = true;
  m_input = false;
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
  const FrameDemand demand = m_input ? FrameDemand::Full : m_demand;
  double due = m_lastStart + IntervalFor(demand);
  // A timer may bring the frame forward, but never beyond the display's rate.
  if (m_timerDue < due) due = std::max(m_timerDue, m_lastStart + IntervalFor(FrameDemand::Full));
  return std::max(0.0, due - now);
}

}  // namespace engine
