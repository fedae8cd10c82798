#pragma once
// One clock per frame: every component reads these, never the wall clock. Each engine owns a
// clock; these fields are the clock of the engine that runs (or was made) last, and an engine
// that steps after another puts the other's clock aside and its own back first.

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

  // Every field above, as one engine keeps them while another runs.
  struct State {
    float time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0, realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f, fixedTime = 0, timeScale = 1, maximumDeltaTime = 1.f / 3.f;
    int frameCount = 0;
    double timeAsDouble = 0, unscaledTimeAsDouble = 0, realtimeAsDouble = 0;
  };
  static State Save();
  static void Load(const State& s);
};

}  // namespace engine
