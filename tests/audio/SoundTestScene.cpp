/*
 * Gives the sound tests a manager that plays without a sound card: the fixture's constructor opens
 * the silent device and fills a fake host's table with silent clips, and Build then makes the
 * manager in the test's scene.
 */
#include "SoundTestScene.h"

namespace soundtest {

std::shared_ptr<engine::AudioClip> SilenceClip(float seconds) {
  // One channel, so 0.2 s becomes 1600 zero samples.
  const int rate = 8000;
  return engine::AudioClip::FromSamples("silence", rate, 1,
                                        std::vector<int16_t>(static_cast<size_t>(seconds * rate)));
}

SoundManagerTest::SoundManagerTest() {
  engine::AudioDevice::OpenSilent();
  firelane::SoundManager::SetHost(&host);
  host.table[SoundType::GameBgm] = {0.6f, true, SilenceClip(30)};
  host.table[SoundType::ButtonTouch] = {1.0f, false, SilenceClip(0.2f)};
  host.table[SoundType::TileMove] = {0.8f, false, SilenceClip(1.0f)};
  host.table[SoundType::StageClear] = {1.0f, false, SilenceClip(2.0f)};
  host.table[SoundType::FireEngineMove] = {0.7f, true, SilenceClip(2.0f)};
}

// The host is a member of this fixture, so the pointer to it must go before it does.
SoundManagerTest::~SoundManagerTest() { firelane::SoundManager::SetHost(nullptr); }

firelane::SoundManager* SoundManagerTest::Build(int count) {
  // Stays open until the return, so the fields below are set before it closes.
  engine::Scene::BuildScope scope(scene());
  engine::Node* root = scene().CreateNode("SoundManager");
  parent = scene().CreateNode("Audio", root);
  manager = root->AddComponent<firelane::SoundManager>();
  manager->m_parentAudio = parent;
  manager->m_audioSfxCount = count;
  manager->m_templateAudio =
      engine::Template("AudioSource", [](engine::Node& n) { n.AddComponent<engine::AudioSource>(); });
  return manager;
}

}  // namespace soundtest
