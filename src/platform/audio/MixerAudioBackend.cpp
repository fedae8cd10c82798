/*
 * Maps voice calls onto SDL_mixer channels of the same index. A closed index is handed out again
 * before a new channel is added. Calls on an index that is closed or out of range do nothing or
 * answer false.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace engine {

int MixerAudioBackend::OpenVoice() {
  for (size_t i = 0; i < m_used.size(); ++i)
    if (!m_used[i]) {
      m_used[i] = true;
      return static_cast<int>(i);
    }
  m_used.push_back(true);
  const int needed = static_cast<int>(m_used.size());
  // Passing -1 only asks for the current channel count.
  if (Mix_AllocateChannels(-1) < needed) Mix_AllocateChannels(needed);
  return needed - 1;
}

void MixerAudioBackend::CloseVoice(int voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  m_used[voice] = false;
}

void MixerAudioBackend::Play(int voice, const AudioClip& clip, bool loop) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  // A clip without data (failed load, or loaded before the mixer opened) plays as silence.
  if (!clip.chunk()) return;
  // The last argument counts repeats after the first pass: -1 repeats endlessly, 0 plays once.
  Mix_PlayChannel(voice, clip.chunk(), loop ? -1 : 0);
}

void MixerAudioBackend::Stop(int voice) {
  if (Valid(voice)) Mix_HaltChannel(voice);
}

void MixerAudioBackend::Pause(int voice) {
  if (Valid(voice) && Mix_Playing(voice)) Mix_Pause(voice);
}

void MixerAudioBackend::Resume(int voice) {
  if (Valid(voice)) Mix_Resume(voice);
}

bool MixerAudioBackend::IsPlaying(int voice) const { return Valid(voice) && Mix_Playing(voice) != 0; }

bool MixerAudioBackend::IsPaused(int voice) const {
  // A halted channel does not count as paused, whatever Mix_Paused says.
  return Valid(voice) && Mix_Playing(voice) != 0 && Mix_Paused(voice) != 0;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (!Valid(voice)) return;
  // fmax drops a NaN in favour of 0; a volume of 0.5 becomes 64 of 128.
  const float v = std::fmin(std::fmax(volume, 0.f), 1.f);
  Mix_Volume(voice, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace engine
