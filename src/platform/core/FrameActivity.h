#pragma once
// What the current frame asks of the next one. Whatever moves on screen says so while it moves:
// tweens, animators, particles, scroll views and touches do it themselves, and a scene may ask
// for more. The engine clears it when a frame starts; the frame loop's pacer reads it after.
#include <cstdint>

namespace engine {

enum class FrameDemand : uint8_t {
  Idle = 0,     // nothing moves: step slowly so timers still fire, present nothing new
  Ambient = 1,  // only ambient loops move: the lower rate is enough
  Full = 2,     // the player touches, or something travels across the screen: the display's rate
};

class FrameActivity {
 public:
  // Raises this frame's demand to at least `demand`.
  static void Request(FrameDemand demand) {
    if (static_cast<uint8_t>(demand) > static_cast<uint8_t>(s_demand)) s_demand = demand;
  }
  // The drawn picture differs from the last presented one: at least the ambient rate.
  static void NoteScreenChanged() { Request(FrameDemand::Ambient); }
  static FrameDemand demand() { return s_demand; }
  // The engine calls this as a frame starts.
  static void BeginFrame() { s_demand = FrameDemand::Idle; }

 private:
  static inline FrameDemand s_demand = FrameDemand::Idle;
};

}  // namespace engine
