/*
 * Forwards board sounds to the current manager, looking it up on each call so that none is held
 * after its scene ends.
 */
#include "audio/SoundManagerSink.h"

#include "audio/SoundManager.h"

namespace firelane {

int SoundManagerSink::PlaySfx(BoardSound::SoundType type) {
  return SoundManager::Inst() ? SoundManager::Inst()->PlaySfx(type) : 0;
}

void SoundManagerSink::StopSfx(int handle) {
  if (SoundManager::Inst()) SoundManager::Inst()->StopSfx(handle);
}

}  // namespace firelane
