#pragma once
// A component that plays one clip at a time on a voice of its own. Play() on a paused
// source resumes it; on any other source it starts the clip from the beginning. A paused
// source still reports isPlaying (it holds its sound until stopped). While the sound device
// still opens, Play() is held and happens on the first frame after it opened. While the
// engine holds the scene (a full-screen ad, a hidden window) the sound waits with it.
#include <memory>

#include "platform/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
  // A new clip stops what is playing, as the old sound no longer belongs to the source.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return m_volume; }
  void SetVolume(float volume);  // clamped to 0..1
  bool loop() const { return m_loop; }
  void SetLoop(bool loop) { m_loop = loop; }  // takes effect at the next Play
  bool mute() const { return m_mute; }
  void SetMute(bool mute);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const;
  // The backend's voice (the mixer channel), or -1 before the source first needed one.
  int voice() const { return m_voice; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Opens a voice on the current backend, reopening after the backend was replaced.
  bool EnsureVoice();
  bool HasVoice() const;
  void ApplyVolume();
  void ReleaseVoice();

  std::shared_ptr<AudioClip> m_clip;
  float m_volume = 1;
  bool m_loop = false;
  bool m_mute = false;
  int m_voice = -1;
  int m_generation = 0;
  bool m_playHeld = false;  // Play() asked for while the device opened
  bool m_sceneHeldPause = false;  // paused by the engine's hold, not by the game
};

}  // namespace engine
