#pragma once
// One clock per frame: every component reads these, never the wall clock. The engine
// advances them at the start of each frame.

namespace engine {

class Time {
 public:
  static inline float time = 0;              // scaled game time at the start of the frame
  static inline float deltaTime = 0;         // scaled step of this frame
  static inline float unscaledTime = 0;      // time ignoring timeScale
  static inline float unscaledDeltaTime = 0;
  static inline float realtimeSinceStartup = 0;  // real seconds fed to the engine, never clamped
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.f / 3.f;  // a long stall counts as at most this much
  static inline int frameCount = 0;

  // Double-precision clocks behind the floats, so waits of whole seconds end on the right frame.
  static inline double timeAsDouble = 0;
  static inline double unscaledTimeAsDouble = 0;
  static inline double realtimeAsDouble = 0;

  static void Reset();
};

}  // namespace engine
