#pragma once
// The manager's view of the rest of the game: the player's sound switch, the scene's music
// switch and the sound table. GameSoundHost reads their real owners; tests install a fake.
#include <optional>

#include "audio/SoundClipInfo.h"
#include "data/CSVSoundInfo.h"

namespace firelane {

class SoundHost {
 public:
  virtual ~SoundHost() = default;
  virtual bool soundOn() const = 0;
  virtual bool isBgmOff() const = 0;
  // The row for the type; none when the table lacks it.
  virtual std::optional<SoundClipInfo> FindSoundInfo(CSVSoundInfo::SoundType type) const = 0;
};

}  // namespace firelane
