/*
 * Plays the game's sounds through one music source and a pool of effect sources, all made in
 * Awake. Each request asks the current host for the sound switches and the table row, then loads
 * clip, volume and loop flag into a source. Effects go to the next idle source, and the index
 * returned is the handle for StopSfx. Button clicks arrive through a hook that lives from Awake to
 * OnDestroy.
 */
#include "audio/SoundManager.h"

#include <cstdio>
#include <string>

#include "audio/GameSoundHost.h"
#include "common/Debug.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"

namespace firelane {
namespace {

// Not owned: whoever installs a host must keep it alive until it is replaced or reset to null.
const SoundHost* g_host = nullptr;

std::string NameOf(CSVSoundInfo::SoundType type) { return std::string(CSVSoundInfo::SoundTypeName(type)); }

}  // namespace

void SoundManager::SetHost(const SoundHost* host) { g_host = host; }

const SoundHost& SoundManager::host() {
  static const GameSoundHost fallback;
  return g_host ? *g_host : fallback;
}

void SoundManager::OnAnyButtonClick() {
  // The hook is static, so it can only reach the manager through m_inst, and does nothing without
  // one.
  if (m_inst) m_inst->PlaySfx(SoundType::ButtonTouch);
}

void SoundManager::Awake() {
  m_inst = this;
  m_audioSfx.clear();
  for (int i = 0; i < m_audioSfxCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "AudioSfx_%02d", i);
    m_audioSfx.push_back(CreateSource(name));
  }
  m_audioBgm = CreateSource("AudioBgm");
  m_clickHook = engine::UIButton::AddClickHook([](engine::UIButton* b) {
    if (!b || b->clickSound) OnAnyButtonClick();
  });
}

engine::AudioSource* SoundManager::CreateSource(const std::string& name) {
  engine::Node* parent = m_parentAudio ? m_parentAudio : node();
  engine::Node* copy = nullptr;
  if (m_templateAudio) {
    copy = scene()->Instantiate(m_templateAudio, parent);
  } else {
    Debug::LogError("[Sound] no audio template; using a plain source", this);
    copy = scene()->CreateNode(name, parent);
  }
  copy->SetName(name);
  auto* source = copy->GetComponentInChildren<engine::AudioSource>(true);
  // A template without a source still yields a usable one, so the pool holds no null entries.
  if (!source) source = copy->AddComponent<engine::AudioSource>();
  return source;
}

void SoundManager::OnDestroy() {
  engine::UIButton::RemoveClickHook(m_clickHook);
  // A newer manager may have taken over m_inst in its Awake; only the current one may clear it.
  if (m_inst == this) m_inst = nullptr;
}

int SoundManager::PlaySfx(SoundType type) {
  if (!host().soundOn()) return -1;
  const std::optional<SoundClipInfo> info = host().FindSoundInfo(type);
  if (!info) {
    Debug::LogError("[Sound] invalid SoundType : " + NameOf(type));
    return -1;
  }
  const int count = static_cast<int>(m_audioSfx.size());
  // Searches from the slot after the last one used. With 4 sources, index 3 and source 3 busy, it
  // tries 3, then 0; if 0 is idle it plays there and the next search starts at 1. An empty pool
  // skips the loop, so the modulo never divides by zero.
  for (int k = 0; k < count; ++k) {
    const int j = (m_audioSfxIdx + k) % count;
    engine::AudioSource* source = m_audioSfx[j];
    if (source->isPlaying()) continue;
    m_audioSfxIdx = j;
    source->Stop();
    source->SetClip(info->clip);
    source->SetVolume(info->volumn);
    source->SetLoop(info->loop);
    source->Play();
    m_audioSfxIdx = (j + 1 < count) ? j + 1 : 0;
    return j;
  }
  // Busy: never cut a playing effect short; report it once per interval.
  if (!m_sfxOverLogPending) {
    m_sfxOverLogPending = true;
    timePlaySfxOverLog = engine::Time::time;
    Debug::LogError("[Sound] m_audioSfx is playing All!!");
  }
  return -1;
}

void SoundManager::LateUpdate() {
  // With a report at time 10, further busy calls stay silent until a LateUpdate after time 15
  // clears the flag.
  if (m_sfxOverLogPending && engine::Time::time - timePlaySfxOverLog > SfxOverLogInterval) {
    m_sfxOverLogPending = false;
    timePlaySfxOverLog = 0;
  }
}

void SoundManager::StopSfx(int index) {
  // The range check lets callers pass back the -1 of a failed PlaySfx. An index names a source,
  // not a sound, so it is good only while that effect lasts.
  if (index >= 0 && index < static_cast<int>(m_audioSfx.size())) m_audioSfx[index]->Stop();
}

void SoundManager::PlayBgm(SoundType type) {
  if (!m_audioBgm) return;
  // Stopping comes first, so None and an unknown type both end in silence.
  m_audioBgm->Stop();
  if (type == SoundType::None) return;
  const std::optional<SoundClipInfo> info = host().FindSoundInfo(type);
  if (!info) {
    Debug::LogError("[Sound] invalid SoundType : " + NameOf(type));
    return;
  }
  m_audioBgm->SetClip(info->clip);
  m_audioBgm->SetVolume(info->volumn);
  m_audioBgm->SetLoop(info->loop);
  // Loaded either way, so turning sound on later only has to start it.
  if (host().soundOn() && !host().isBgmOff()) m_audioBgm->Play();
}

void SoundManager::SetEnableBgm(bool enable) {
  // Does not read soundOn; the caller passes the wanted state.
  if (host().isBgmOff() || !m_audioBgm) return;
  if (enable)
    m_audioBgm->Play();
  else
    m_audioBgm->Stop();
}

void SoundManager::SetEnableSfx(bool enable) {
  // Nothing to start when enabling, as PlaySfx reads the switch on each call.
  if (enable) return;
  for (auto* source : m_audioSfx) source->Stop();
  m_audioSfxIdx = 0;
}

void SoundManager::SetPause(bool pause) {
  if (pause) {
    if (m_audioBgm) m_audioBgm->Pause();
    for (auto* source : m_audioSfx) source->Pause();
    return;
  }
  // Pausing is unconditional, but with sound off nothing may be resumed.
  if (!host().soundOn()) return;
  // The music switch of the scene holds here too, or resuming would start music it forbids.
  if (m_audioBgm && !host().isBgmOff() && (!m_audioBgm->isPlaying() || m_audioBgm->isPaused())) m_audioBgm->Play();
  // Play() resumes a paused source where it stopped; one started since the pause plays on.
  for (auto* source : m_audioSfx)
    if (source->isPaused()) source->Play();
}

void SoundManager::SetMute(bool mute) {
  if (m_audioBgm) m_audioBgm->SetMute(mute);
  for (auto* source : m_audioSfx) source->SetMute(mute);
}

}  // namespace firelane
