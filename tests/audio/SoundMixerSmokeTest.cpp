// The game's own sounds through SDL2_mixer; SDL_AUDIODRIVER=dummy needs no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "SoundTestScene.h"

namespace soundtest {
namespace {

class SoundMixerSmokeTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::AudioDevice::Open()) << SDL_GetError();
    host.table.clear();
    const struct {
      SoundType type;
      const char* path;
      float volume;
      bool loop;
    } rows[] = {{SoundType::GameBgm, "Sound/Bgm_Main", 0.6f, true},
                {SoundType::ButtonTouch, "Sound/Sfx_ButtonTouch", 1.f, false},
                {SoundType::TileMove, "Sound/Sfx_TileMove", 0.8f, false},
                {SoundType::FireEngineMove, "Sound/Sfx_FireEngineMove", 0.7f, true},
                {SoundType::StageClear, "Sound/Sfx_StageClear", 1.f, false}};
    for (const auto& r : rows) {
      auto clip = engine::AudioClip::Load(r.path);
      ASSERT_TRUE(clip && clip->chunk()) << r.path;
      host.table[r.type] = {r.volume, r.loop, clip};
    }
  }
  void TearDown() override {
    scene().DestroyImmediate(manager ? manager->node() : nullptr);
    host.table.clear();
    engine::AudioDevice::OpenSilent();
  }
  int Channel(int index) const { return manager->audioSfx()[static_cast<size_t>(index)]->voice(); }
};

TEST_F(SoundMixerSmokeTest, MusicAndEffectsPlayThroughTheMixer) {
  Build(4);
  EXPECT_GE(Mix_AllocateChannels(-1), 5) << "a channel for each effect source and the music";
  EXPECT_NEAR(host.table[SoundType::GameBgm].clip->length(), 32.f, 0.05f);

  manager->PlayBgm(SoundType::GameBgm);
  const int music = manager->audioBgm()->voice();
  EXPECT_EQ(Mix_Playing(music), 1);
  EXPECT_EQ(Mix_Volume(music, -1), 77);  // 0.6 of full volume

  EXPECT_EQ(manager->PlaySfx(SoundType::ButtonTouch), 0);
  const int engineIdx = manager->PlaySfx(SoundType::FireEngineMove);
  EXPECT_EQ(engineIdx, 1);
  EXPECT_EQ(manager->PlaySfx(SoundType::TileMove), 2);
  EXPECT_EQ(Mix_Playing(Channel(0)), 1);
  EXPECT_EQ(Mix_Playing(Channel(1)), 1);

  // The dummy device drains in real time: the short click ends, the loop and music go on.
  for (int ms = 0; ms < 2000 && Mix_Playing(Channel(0)); ms += 10) {
    Step();
    SDL_Delay(10);
  }
  EXPECT_EQ(Mix_Playing(Channel(0)), 0);
  EXPECT_EQ(Mix_Playing(Channel(1)), 1);
  EXPECT_EQ(Mix_Playing(music), 1);

  manager->StopSfx(engineIdx);
  EXPECT_EQ(Mix_Playing(Channel(1)), 0);
  manager->SetPause(true);
  EXPECT_EQ(Mix_Paused(music), 1);
  manager->SetPause(false);
  EXPECT_EQ(Mix_Paused(music), 0);
  EXPECT_EQ(Mix_Playing(music), 1);
  host.on = false;
  manager->SetEnableBgm(false);
  manager->SetEnableSfx(false);
  EXPECT_EQ(Mix_Playing(-1), 0) << "sound off silences every channel";
}

}  // namespace
}  // namespace soundtest
