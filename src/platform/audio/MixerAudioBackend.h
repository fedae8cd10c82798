#pragma once
// SDL2_mixer: voice n is mixer channel n. Channels are allocated as voices open, never
// shrunk, so a playing channel is never cut by a reallocation.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "mixer"; }
  int OpenVoice() override;
  void CloseVoice(int voice) override;
  int voiceCount() const override { return static_cast<int>(m_used.size()); }
  void Play(int voice, const AudioClip& clip, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool IsPlaying(int voice) const override;
  bool IsPaused(int voice) const override;
  void SetVolume(int voice, float volume) override;

 private:
  bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(m_used.size()) && m_used[voice]; }
  std::vector<bool> m_used;
};

}  // namespace engine
