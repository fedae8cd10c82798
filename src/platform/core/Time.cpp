#include "platform/core/Time.h"

namespace engine {

void Time::Reset() {
  time = deltaTime = unscaledTime = unscaledDeltaTime = realtimeSinceStartup = fixedTime = 0;
  fixedDeltaTime = 0.02f;
  timeScale = 1;
  maximumDeltaTime = 1.f / 3.f;
  frameCount = 0;
  timeAsDouble = unscaledTimeAsDouble = realtimeAsDouble = 0;
}

}  // namespace engine
