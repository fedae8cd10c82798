/*
 * Answers each question from the game's shared objects at the moment it is asked and keeps no
 * copy, so a changed setting counts from the next call.
 */
#include "audio/GameSoundHost.h"

#include "data/CSVManager.h"
#include "common/Const.h"
#include "platform/audio/AudioClip.h"
#include "progress/UserData.h"

namespace firelane {

bool GameSoundHost::soundOn() const {
  const UserData* user = UserData::Inst();
  return !user || user->soundOn();
}

bool GameSoundHost::isBgmOff() const {
  const Const* c = Const::Inst();
  return c && c->isBgmOff;
}

std::optional<SoundClipInfo> GameSoundHost::FindSoundInfo(CSVSoundInfo::SoundType type) const {
  const auto* row = CSVManager::Inst().soundInfo().Find(static_cast<int>(type));
  // Both the lookup result and the row it points to can be null; either means no sound info.
  if (!row || !*row) return std::nullopt;
  // A clip that failed to load stays null and plays as silence.
  return SoundClipInfo{(*row)->volumn, (*row)->loop, std::dynamic_pointer_cast<engine::AudioClip>((*row)->clip)};
}

}  // namespace firelane
