#pragma once
// What the current frame asks of the next one. Whatever moves on screen says so while it moves:
// tweens, animators, particles, scroll views and touches do it themselves, and a scene may ask
// for more. The engine clears it when a frame starts; the frame loop's pacer reads it after.
#include <cstdint>
#include <limits>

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
    Raise(demand);
    if (demand == FrameDemand::Ambient) s_ambientHz = kAnyRate;
  }
  // An ambient loop that looks smooth at `hz` frames a second (0: at the usual ambient rate);
  // the frames come at the fastest rate any loop of the frame asked for.
  static void RequestAmbient(double hz) {
    Raise(FrameDemand::Ambient);
    const double rate = hz > 0 ? hz : kAnyRate;
    if (rate > s_ambientHz) s_ambientHz = rate;
  }
  // Nothing moves yet, but something starts moving `seconds` (real time) from now, as a tween
  // waiting out its delay: a frame is due then, and none before it on its account.
  static void RequestFrameIn(double seconds) {
    if (seconds < s_frameIn) s_frameIn = seconds;
  }
  // The soonest such start this frame; infinite when none.
  static double frameDueIn() { return s_frameIn; }
  // The drawn picture differs from the last presented one: at least the ambient rate, at the
  // pace of whatever changed it.
  static void NoteScreenChanged() { Raise(FrameDemand::Ambient); }
  static FrameDemand demand() { return s_demand; }
  // The fastest rate the frame's ambient loops asked for; 0 when none said.
  static double ambientHz() { return s_ambientHz; }
  // True when this frame must not present: the pacer ran it early, for a timed wait alone,
  // and nothing in it asks for the display's rate. The window draws the change on the next
  // frame that may present.
  static bool presentHeld() { return s_presentHeld && s_demand != FrameDemand::Full; }
  // The engine calls this as a frame starts.
  static void BeginFrame(bool presentHeld = false) {
    s_demand = FrameDemand::Idle;
    s_ambientHz = 0;
    s_presentHeld = presentHeld;
    s_frameIn = kNever;
  }

 private:
  static constexpr double kAnyRate = 1e9;
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  static void Raise(FrameDemand demand) {
    if (static_cast<uint8_t>(demand) > static_cast<uint8_t>(s_demand)) s_demand = demand;
  }
  static inline FrameDemand s_demand = FrameDemand::Idle;
  static inline double s_ambientHz = 0;
  static inline bool s_presentHeld = false;
  static inline double s_frameIn = kNever;
};

}  // namespace engine
