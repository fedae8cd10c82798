#pragma once
// Plays nothing, but a voice is busy for its clip's length of game time (engine::Time), so
// tests and sound-less machines see sources finish as they would with sound.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  int OpenVoice() override;
  void CloseVoice(int voice) override;
  int voiceCount() const override { return static_cast<int>(m_voices.size()); }
  void Play(int voice, const AudioClip& clip, bool loop) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  bool IsPlaying(int voice) const override;
  bool IsPaused(int voice) const override;
  void SetVolume(int voice, float volume) override;
  float volume(int voice) const;

 private:
  struct Voice {
    bool used = false;
    bool active = false;
    bool loop = false;
    bool paused = false;
    double length = 0;
    double resumedAt = 0;  // game time when it last started or resumed
    double elapsedBefore = 0;  // played time before the last pause
    float volume = 1;
  };
  double Elapsed(const Voice& v) const;
  Voice* Get(int voice);
  const Voice* Get(int voice) const;

  std::vector<Voice> m_voices;
};

}  // namespace engine
