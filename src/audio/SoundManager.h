#pragma once
// Background music on a source of its own and short effects on a fixed pool of sources
// handed out round-robin. Callers keep the returned index to stop a looping effect later.
#include <string>
#include <vector>

#include "audio/SoundHost.h"
#include "data/CSVSoundInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Registered.h"
#include "platform/core/Template.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine

namespace firelane {

class SoundManager : public engine::Component {
 public:
  using SoundType = CSVSoundInfo::SoundType;

  static SoundManager* Inst() { return m_inst; }
  // What the manager reads; null restores the game's own (GameSoundHost).
  static void SetHost(const SoundHost* host);
  // Runs after every button's click handlers (a toolkit click hook while the manager lives).
  static void OnAnyButtonClick();

  int PlaySfx(SoundType type);
  void StopSfx(int index);
  void PlayBgm(SoundType type);
  void SetEnableBgm(bool enable);
  void SetEnableSfx(bool enable);
  void SetPause(bool pause);
  void SetMute(bool mute);

  // Set in the scene.
  engine::Node* m_parentAudio = nullptr;
  engine::Template m_templateAudio;
  int m_audioSfxCount = 4;

  engine::AudioSource* audioBgm() const { return m_audioBgm; }
  const std::vector<engine::AudioSource*>& audioSfx() const { return m_audioSfx; }
  int audioSfxIdx() const { return m_audioSfxIdx; }
  // Time of the last report that every effect source was busy; 0 when none is pending.
  float timePlaySfxOverLog = 0;
  bool isSfxOverLogPending() const { return m_sfxOverLogPending; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static constexpr float SfxOverLogInterval = 5.f;

 private:
  static const SoundHost& host();
  engine::AudioSource* CreateSource(const std::string& name);

  static inline engine::Registered<SoundManager> m_inst;
  engine::AudioSource* m_audioBgm = nullptr;
  std::vector<engine::AudioSource*> m_audioSfx;
  int m_audioSfxIdx = 0;
  int m_clickHook = 0;
  // Kept apart from the time, so a report at time 0 is still seen as pending.
  bool m_sfxOverLogPending = false;
};

}  // namespace firelane
