#pragma once
// Where sources send their sound: one voice per source. The mixer backend maps a voice onto
// a mixer channel; the silent backend only keeps time.
namespace engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;

  // A free voice index; the backend grows as needed.
  virtual int OpenVoice() = 0;
  virtual void CloseVoice(int voice) = 0;
  virtual int voiceCount() const = 0;

  virtual void Play(int voice, const AudioClip& clip, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  // A paused voice still counts as playing: it holds its sound until stopped.
  virtual bool IsPlaying(int voice) const = 0;
  virtual bool IsPaused(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;  // 0..1, mute already applied
};

}  // namespace engine
