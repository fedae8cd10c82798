/*
 * Imitates playback by arithmetic on game time, without producing sound. A voice stores the
 * seconds played before its last resume and the moment of that resume, and queries work out the
 * position from these. No regular update is needed: a sound that has run out is simply no longer
 * reported as playing.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace engine {

int SilentAudioBackend::OpenVoice() {
  for (size_t i = 0; i < m_voices.size(); ++i)
    if (!m_voices[i].used) {
      m_voices[i] = Voice{};
      m_voices[i].used = true;
      return static_cast<int>(i);
    }
  m_voices.push_back(Voice{});
  m_voices.back().used = true;
  return static_cast<int>(m_voices.size() - 1);
}

void SilentAudioBackend::CloseVoice(int voice) {
  if (auto* v = Get(voice)) *v = Voice{};
}

SilentAudioBackend::Voice* SilentAudioBackend::Get(int voice) {
  if (voice < 0 || voice >= static_cast<int>(m_voices.size()) || !m_voices[voice].used) return nullptr;
  // This points into the vector, so it must not be kept across an OpenVoice, which may reallocate.
  return &m_voices[voice];
}

const SilentAudioBackend::Voice* SilentAudioBackend::Get(int voice) const {
  return const_cast<SilentAudioBackend*>(this)->Get(voice);
}

// Played at 10, paused at 12 and resumed at 20, a voice at time 21 has elapsed 2 + (21 - 20) = 3
// seconds.
double SilentAudioBackend::Elapsed(const Voice& v) const {
  return v.paused ? v.elapsedBefore : v.elapsedBefore + (Time::timeAsDouble - v.resumedAt);
}

void SilentAudioBackend::Play(int voice, const AudioClip& clip, bool loop) {
  auto* v = Get(voice);
  if (!v) return;
  // A clip of length 0 stays inactive; otherwise looping it would report playing until stopped.
  v->active = clip.length() > 0;
  v->loop = loop;
  v->paused = false;
  v->length = clip.length();
  v->resumedAt = Time::timeAsDouble;
  v->elapsedBefore = 0;
}

void SilentAudioBackend::Stop(int voice) {
  if (auto* v = Get(voice)) {
    v->active = false;
    v->paused = false;
  }
}

void SilentAudioBackend::Pause(int voice) {
  auto* v = Get(voice);
  if (!v || !IsPlaying(voice) || v->paused) return;
  // The position must be taken before paused is set, because Elapsed leaves out the running
  // stretch of a paused voice.
  v->elapsedBefore = Elapsed(*v);
  v->paused = true;
}

void SilentAudioBackend::Resume(int voice) {
  auto* v = Get(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  v->resumedAt = Time::timeAsDouble;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
  const auto* v = Get(voice);
  if (!v || !v->active) return false;
  return v->loop || Elapsed(*v) < v->length;
}

bool SilentAudioBackend::IsPaused(int voice) const {
  const auto* v = Get(voice);
  return v && v->paused && IsPlaying(voice);
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  if (auto* v = Get(voice)) v->volume = volume;
}

float SilentAudioBackend::volume(int voice) const {
  const auto* v = Get(voice);
  return v ? v->volume : 0.f;
}

}  // namespace engine
