#pragma once
// The game's sources: UserData.soundOn (on when no player data exists, as in the map tool),
// Const.isBgmOff, and the sound table of CSVManager.
#include "audio/SoundHost.h"

namespace firelane {

class GameSoundHost : public SoundHost {
 public:
  bool soundOn() const override;
  bool isBgmOff() const override;
  std::optional<SoundClipInfo> FindSoundInfo(CSVSoundInfo::SoundType type) const override;
};

}  // namespace firelane
