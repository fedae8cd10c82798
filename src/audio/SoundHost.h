#pragma once
// The manager's view of the rest of the game: the player's sound switch, the scene's
// music switch and the sound table. The game installs one reading its real owners.
#include "audio/SoundClipInfo.h"
#include "audio/SoundType.h"

namespace firelane {

class SoundHost {
 public:
  virtual ~SoundHost() = default;
  virtual bool soundOn() const = 0;
  virtual bool isBgmOff() const = 0;
  // The row for the type, or null when the table lacks it.
  virtual const SoundClipInfo* FindSoundInfo(SoundType type) const = 0;
};

}  // namespace firelane
