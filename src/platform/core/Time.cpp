/*
 * Saves and restores the clock's static fields as one State value, so an engine can put its clock
 * aside while another runs.
 */
#include "platform/core/Time.h"

namespace engine {

// State's defaults are not all zero: fixedDeltaTime returns to 0.02 and timeScale to 1.
void Time::Reset() { Load(State{}); }

Time::State Time::Save() {
  // Positional, so the order must match State's declaration; two swapped floats would still
  // compile.
  return {time,     deltaTime, unscaledTime,     unscaledDeltaTime, realtimeSinceStartup, fixedDeltaTime,
          fixedTime, timeScale, maximumDeltaTime, frameCount,        timeAsDouble,         unscaledTimeAsDouble,
          realtimeAsDouble};
}

void Time::Load(const State& s) {
  time = s.time;
  deltaTime = s.deltaTime;
  unscaledTime = s.unscaledTime;
  unscaledDeltaTime = s.unscaledDeltaTime;
  realtimeSinceStartup = s.realtimeSinceStartup;
  fixedDeltaTime = s.fixedDeltaTime;
  fixedTime = s.fixedTime;
  timeScale = s.timeScale;
  maximumDeltaTime = s.maximumDeltaTime;
  frameCount = s.frameCount;
  timeAsDouble = s.timeAsDouble;
  unscaledTimeAsDouble = s.unscaledTimeAsDouble;
  realtimeAsDouble = s.realtimeAsDouble;
}

}  // namespace engine
