#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseVoice(); }

// While the device still opens, the voice waits for the first play: building a scene never
// waits for the device.
void AudioSource::Awake() {
  if (!AudioDevice::openPending()) EnsureVoice();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

bool AudioSource::HasVoice() const { return m_voice >= 0 && m_generation == AudioDevice::generation(); }

bool AudioSource::EnsureVoice() {
  if (HasVoice()) return true;
  // A voice of a replaced backend died with it.
  m_voice = AudioDevice::backend().OpenVoice();
  m_generation = AudioDevice::generation();
  // A reused mixer channel still has its former owner's volume, so the source's own is set at
  // once.
  ApplyVolume();
  return m_voice >= 0;
}

void AudioSource::ReleaseVoice() {
  // A stale index is only forgotten: on the new backend the same number may belong to another
  // source.
  if (HasVoice()) AudioDevice::backend().CloseVoice(m_voice);
  m_voice = -1;
}

void AudioSource::ApplyVolume() {
  if (HasVoice()) AudioDevice::backend().SetVolume(m_voice, m_mute ? 0.f : m_volume);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.f, 1.f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  ApplyVolume();
}

void AudioSource::Update() {
  // Behind a full-screen ad or in a hidden window a phone's app falls silent and picks up
  // where it stopped; a pause the game made itself outlasts the hold.
  const Engine* engine = Engine::current();
  const bool held = engine && engine->sceneHeld();
  if (held && !m_sceneHeldPause && HasVoice()) {
    auto& backend = AudioDevice::backend();
    if (backend.IsPlaying(m_voice) && !backend.IsPaused(m_voice)) {
      backend.Pause(m_voice);
      m_sceneHeldPause = true;
    }
  } else if (!held && m_sceneHeldPause) {
    m_sceneHeldPause = false;
    if (HasVoice() && AudioDevice::backend().IsPaused(m_voice)) AudioDevice::backend().Resume(m_voice);
  }
  if (m_playHeld && !held && AudioDevice::PollOpen()) {
    m_playHeld = false;
    Play();
  }
}

void AudioSource::Play() {
  // The first sounds of a scene (its music) do not hold up its first frame.
  if (!AudioDevice::PollOpen()) {
    m_playHeld = true;
    return;
  }
  if (!EnsureVoice()) return;
  auto& backend = AudioDevice::backend();
  ApplyVolume();
  if (backend.IsPaused(m_voice)) {
    backend.Resume(m_voice);
    return;
  }
  if (!m_clip) {
    backend.Stop(m_voice);
    return;
  }
  backend.Play(m_voice, *m_clip, m_loop);
}

void AudioSource::Stop() {
  m_playHeld = false;
  m_sceneHeldPause = false;
  if (HasVoice()) AudioDevice::backend().Stop(m_voice);
}

void AudioSource::Pause() {
  m_playHeld = false;
  m_sceneHeldPause = false;
  if (HasVoice()) AudioDevice::backend().Pause(m_voice);
}

void AudioSource::UnPause() {
  if (HasVoice()) AudioDevice::backend().Resume(m_voice);
}

bool AudioSource::isPlaying() const { return m_playHeld || (HasVoice() && AudioDevice::backend().IsPlaying(m_voice)); }

bool AudioSource::isPaused() const { return HasVoice() && AudioDevice::backend().IsPaused(m_voice); }

}  // namespace engine
