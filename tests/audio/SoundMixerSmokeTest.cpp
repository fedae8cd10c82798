// The game's own sound table, player switch and sounds through SDL2_mixer;
// SDL_AUDIODRIVER=dummy needs no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "SoundTestScene.h"
#include "data/CSVManager.h"
#include "common/Const.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/UserData.h"

namespace soundtest {
namespace {

class SoundMixerSmokeTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::AudioDevice::Open()) << SDL_GetError();
    engine::SettingsStore::SetCurrent(&store);
    firelane::CSVManager::Inst().Load();  // the built, encrypted tables
    firelane::SoundManager::SetHost(nullptr);  // the game's own sources
    engine::Node* game = scene().CreateNode("Game");
    user = game->AddComponent<firelane::UserData>();
    config = game->AddComponent<firelane::Const>();
  }
  void TearDown() override {
    scene().DestroyImmediate(scene().Find("SoundManager"));
    engine::AudioDevice::OpenSilent();
    engine::SettingsStore::SetCurrent(nullptr);
  }
  int Channel(int index) const { return manager->audioSfx()[static_cast<size_t>(index)]->voice(); }

  engine::MemorySettingsStore store;
  firelane::UserData* user = nullptr;
  firelane::Const* config = nullptr;
};

TEST_F(SoundMixerSmokeTest, GameMusicAndEffectsPlayThroughTheMixer) {
  ASSERT_EQ(firelane::CSVManager::Inst().soundInfo().size(), 10u);
  Build(4);
  EXPECT_GE(Mix_AllocateChannels(-1), 5) << "a channel for each effect source and the music";

  manager->PlayBgm(SoundType::GameBgm);
  auto* bgm = manager->audioBgm();
  ASSERT_TRUE(bgm->clip());
  EXPECT_NE(bgm->clip()->filePath().find("Sound/Bgm_Main.ogg"), std::string::npos);
  // Decoded by the mixer (on its first play, not at load) to exactly the loop's length (64 beats
  // at 120 bpm), so it loops in time; the length read from the file's pages before agrees.
  ASSERT_TRUE(bgm->clip()->chunk());
  EXPECT_EQ(bgm->clip()->chunk()->alen, 32u * 44100u * 2u * 2u);
  EXPECT_FLOAT_EQ(bgm->clip()->length(), 32.f);
  EXPECT_TRUE(bgm->loop());
  EXPECT_EQ(Mix_Playing(bgm->voice()), 1);

  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 0);
  const int engineIdx = manager->PlaySfx(SoundType::FireEngineMove);
  EXPECT_EQ(engineIdx, 1);
  EXPECT_EQ(manager->PlaySfx(SoundType::WaterPush), 2);
  EXPECT_EQ(manager->PlaySfx(SoundType::StageClear), 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Mix_Playing(Channel(i)), 1) << i;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // The dummy device drains in real time: the short click ends, the loops and music go on.
  for (int ms = 0; ms < 2000 && Mix_Playing(Channel(0)); ms += 10) {
    Step();
    SDL_Delay(10);
  }
  EXPECT_EQ(Mix_Playing(Channel(0)), 0);
  EXPECT_EQ(Mix_Playing(Channel(1)), 1);
  EXPECT_EQ(Mix_Playing(bgm->voice()), 1);
  manager->StopSfx(engineIdx);
  EXPECT_EQ(Mix_Playing(Channel(1)), 0);

  manager->SetPause(true);
  EXPECT_EQ(Mix_Paused(bgm->voice()), 1);
  manager->SetPause(false);
  EXPECT_EQ(Mix_Paused(bgm->voice()), 0);

  // The option popup's switch, off then on.
  user->setSoundOn(false);
  manager->SetEnableBgm(false);
  manager->SetEnableSfx(false);
  EXPECT_EQ(Mix_Playing(-1), 0) << "sound off silences every channel";
  EXPECT_EQ(manager->PlaySfx(SoundType::TileMove), -1);
  user->setSoundOn(true);
  manager->SetEnableBgm(true);
  manager->SetEnableSfx(true);
  EXPECT_EQ(Mix_Playing(bgm->voice()), 1);
  EXPECT_EQ(manager->PlaySfx(SoundType::TileMove), 0);

  // The scene's music switch.
  config->isBgmOff = true;
  manager->PlayBgm(SoundType::GameBgm);
  EXPECT_EQ(Mix_Playing(bgm->voice()), 0);
}

}  // namespace
}  // namespace soundtest
