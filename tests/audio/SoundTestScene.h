#pragma once
// A sound manager over a fake host: sound switch, music switch and a sound table whose
// clips last a known time on the silent backend.
#include <map>
#include <memory>

#include "TestSupport.h"
#include "audio/SoundHost.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace soundtest {

using SoundType = firelane::CSVSoundInfo::SoundType;

std::shared_ptr<engine::AudioClip> SilenceClip(float seconds);

class FakeHost : public firelane::SoundHost {
 public:
  bool soundOn() const override { return on; }
  bool isBgmOff() const override { return bgmOff; }
  std::optional<firelane::SoundClipInfo> FindSoundInfo(SoundType type) const override {
    auto it = table.find(type);
    if (it == table.end()) return std::nullopt;
    return it->second;
  }
  bool on = true;
  bool bgmOff = false;
  std::map<SoundType, firelane::SoundClipInfo> table;
};

class SoundManagerTest : public testsupport::EngineTest {
 protected:
  SoundManagerTest();
  ~SoundManagerTest() override;
  // Builds the manager as the scene does, with a pool of `count` effect sources.
  firelane::SoundManager* Build(int count = 4);
  // Whole frames of 0.1 s game time.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
  bool Playing(int index) const { return manager->audioSfx()[static_cast<size_t>(index)]->isPlaying(); }

  FakeHost host;
  firelane::SoundManager* manager = nullptr;
  engine::Node* parent = nullptr;
};

}  // namespace soundtest
