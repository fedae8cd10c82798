// Runs the real mixer; with SDL_AUDIODRIVER=dummy it needs no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

class MixerTest : public testsupport::EngineTest {
 protected:
  // A failed assertion in SetUp keeps the test body from running without a mixer.
  void SetUp() override { ASSERT_TRUE(AudioDevice::Open()) << SDL_GetError(); }
  // Goes back to the silent backend, so tests that follow in the same process do not run on the
  // real mixer.
  void TearDown() override { AudioDevice::OpenSilent(); }
  static std::shared_ptr<AudioClip> Tone(float seconds) {
    const int rate = 44100;
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<int16_t>(6000 * std::sin(2 * 3.14159265 * 660 * static_cast<double>(i) / rate));
    return AudioClip::FromSamples("tone", rate, 1, s);
  }
  // Waits (real time, the dummy device drains at playback speed) until the source stops.
  static bool FinishesWithin(AudioSource* s, int ms) {
    // Each delay lasts at least 10 ms, so the real wait can be longer than ms; the limit is a
    // ceiling, and a sound that ends sooner returns sooner.
    for (int t = 0; t < ms; t += 10) {
      if (!s->isPlaying()) return true;
      SDL_Delay(10);
    }
    // Looks once more after the last delay.
    return !s->isPlaying();
  }
};

TEST_F(MixerTest, SourcesGetChannelsOfTheirOwnAndPlayThroughTheMixer) {
  EXPECT_STREQ(AudioDevice::backend().name(), "mixer");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 6; ++i) sources.push_back(scene().CreateNode("S")->AddComponent<AudioSource>());
  // An argument of -1 only asks SDL_mixer for the number of channels and changes nothing.
  EXPECT_GE(Mix_AllocateChannels(-1), 6) << "channels grow with the sources";
  // Voices are numbered from 0 and serve as mixer channel numbers, which is why they can be passed
  // to the Mix_ calls below.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sources[i]->voice(), i);

  auto clip = Tone(0.15f);
  ASSERT_TRUE(clip && clip->chunk());
  EXPECT_NEAR(clip->length(), 0.15f, 0.01f);
  sources[0]->SetClip(clip);
  sources[0]->Play();
  EXPECT_EQ(Mix_Playing(sources[0]->voice()), 1);
  EXPECT_TRUE(FinishesWithin(sources[0], 3000));

  sources[1]->SetClip(clip);
  sources[1]->SetLoop(true);
  sources[1]->SetVolume(0.5f);
  sources[1]->Play();
  // -1 reads the volume without setting it. The mixer's full volume is 128, so 0.5 gives 64.
  EXPECT_EQ(Mix_Volume(sources[1]->voice(), -1), 64);
  sources[1]->SetMute(true);
  EXPECT_EQ(Mix_Volume(sources[1]->voice(), -1), 0);
  // 400 ms is more than twice the 0.15 s clip, so a sound that did not loop would have ended.
  EXPECT_FALSE(FinishesWithin(sources[1], 400)) << "a loop keeps playing";
  sources[1]->Pause();
  EXPECT_TRUE(sources[1]->isPaused());
  EXPECT_TRUE(sources[1]->isPlaying());
  sources[1]->Play();
  EXPECT_FALSE(sources[1]->isPaused());
  sources[1]->Stop();
  EXPECT_EQ(Mix_Playing(sources[1]->voice()), 0);

  // An unloaded clip (a bundle let go of it) stops sounding and plays as silence after.
  sources[1]->Play();
  // Called while the loop is sounding, so the channel has to stop before the samples it reads go
  // away.
  clip->Unload();
  EXPECT_EQ(Mix_Playing(sources[1]->voice()), 0);
  EXPECT_FALSE(clip->isLoaded());
  sources[1]->Play();
  EXPECT_FALSE(sources[1]->isPlaying());
}

}  // namespace
