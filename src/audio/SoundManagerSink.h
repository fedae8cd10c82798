#pragma once
// Board sounds go to the sound manager when the scene has one.
#include "game/BoardSound.h"

namespace firelane {

class SoundManagerSink : public BoardSound::Sink {
 public:
  int PlaySfx(BoardSound::SoundType type) override;
  void StopSfx(int handle) override;
};

}  // namespace firelane
