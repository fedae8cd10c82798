#pragma once
// Where the board's sounds go: a replaceable sink, so the board plays through the sound
// manager in the game and through a recorder in tests. Without a sink nothing plays.
#include "data/CSVSoundInfo.h"
#include "platform/core/Registered.h"

namespace firelane {

class BoardSound {
 public:
  using SoundType = CSVSoundInfo::SoundType;
  class Sink {
   public:
    virtual ~Sink() = default;
    // A handle for StopSfx; 0 or less when nothing plays.
    virtual int PlaySfx(SoundType type) = 0;
    virtual void StopSfx(int handle) = 0;
  };
  static void SetSink(Sink* sink) { s_sink = sink; }
  static Sink* sink() { return s_sink; }
  static int PlaySfx(SoundType type) { return s_sink ? s_sink->PlaySfx(type) : 0; }
  static void StopSfx(int handle) {
    if (s_sink) s_sink->StopSfx(handle);
  }

 private:
  static inline engine::Registered<Sink> s_sink;
};

}  // namespace firelane
