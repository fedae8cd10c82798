// Runs the real mixer; with SDL_AUDIODRIVER=dummy it needs no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "TestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

// Checks audio sources against the real SDL_mixer by comparing what a source reports with what the
// mixer says of its channel. The fixture opens the device for each test and goes back to the
// silent backend after it. The first test takes sources through play, loop, mute, pause, stop and
// unload; the second plays a hand-built WAV while the device is still opening and steps the engine
// until its channel sounds.
class MixerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { ASSERT_TRUE(AudioDevice::Open()) << SDL_GetError(); }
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
    // Polls every 10 ms, so 3000 allows 300 looks; the check after the loop catches a source that
    // stopped during the last sleep.
    for (int t = 0; t < ms; t += 10) {
      if (!s->isPlaying()) return true;
      SDL_Delay(10);
    }
    return !s->isPlaying();
  }
};

TEST_F(MixerTest, SourcesGetChannelsOfTheirOwnAndPlayThroughTheMixer) {
  EXPECT_STREQ(AudioDevice::backend().name(), "mixer");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 6; ++i) sources.push_back(scene().CreateNode("S")->AddComponent<AudioSource>());
  // Passing -1 only asks for the channel count and changes nothing.
  EXPECT_GE(Mix_AllocateChannels(-1), 6) << "channels grow with the sources";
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
  // A volume of -1 is a query too; half of the mixer's maximum of 128 is 64.
  EXPECT_EQ(Mix_Volume(sources[1]->voice(), -1), 64);
  sources[1]->SetMute(true);
  EXPECT_EQ(Mix_Volume(sources[1]->voice(), -1), 0);
  // 400 ms is more than twice the 0.15 s clip, so a single pass would have ended by then.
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
  clip->Unload();
  EXPECT_EQ(Mix_Playing(sources[1]->voice()), 0);
  EXPECT_FALSE(clip->isLoaded());
  sources[1]->Play();
  EXPECT_FALSE(sources[1]->isPlaying());
}

// The device opened beside the scene: a WAV loaded and a sound played before it is there keep
// what they need, and the sound plays through the mixer once it has opened.
using MixerBackgroundOpen = testsupport::EngineTest;

TEST_F(MixerBackgroundOpen, ASoundPlayedWhileTheDeviceOpensPlaysOnceItHasOpened) {
  AudioDevice::OpenSilent();
  AudioDevice::OpenInBackground();
  ASSERT_TRUE(AudioDevice::openPending());
  const int rate = 22050, samples = rate / 2;  // half a second of a square wave, mono 16-bit
  std::vector<uint8_t> wav(44 + samples * 2);
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) wav[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
  auto put16 = [&](size_t at, uint16_t v) { wav[at] = static_cast<uint8_t>(v); wav[at + 1] = static_cast<uint8_t>(v >> 8); };
  std::memcpy(&wav[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 + 22050 - 8 = 22086.
  put32(4, static_cast<uint32_t>(wav.size() - 8));
  std::memcpy(&wav[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, rate);
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&wav[36], "data", 4);
  put32(40, samples * 2);
  // The sign flips every 50 samples, a period of 100 or about 220 Hz; the cast keeps the two's
  // complement bits of -5000.
  for (int i = 0; i < samples; ++i) put16(44 + i * 2, static_cast<uint16_t>((i / 50) % 2 ? 5000 : -5000));
  auto clip = AudioClip::FromBytes("square", wav);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  EXPECT_TRUE(AudioDevice::openPending()) << "loading a clip does not wait for the device";

  auto* source = scene().CreateNode("S")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying()) << "held or playing, never dropped";
  bool heard = false;
  // The sleep gives the opening real time, since a step only advances the engine; 300 tries wait
  // at least 3 s before failing.
  for (int frame = 0; frame < 300 && !heard; ++frame) {
    engine.Step(1 / 60.f);
    // The voice is tested first because Mix_Playing(-1) would count all playing channels instead
    // of asking about one.
    heard = source->voice() >= 0 && Mix_Playing(source->voice()) == 1;
    if (!heard) SDL_Delay(10);
  }
  EXPECT_TRUE(heard);
  EXPECT_STREQ(AudioDevice::backend().name(), "mixer");
  EXPECT_NE(clip->chunk(), nullptr) << "decoded on its first play";
  // MixerTest's TearDown does not run for this fixture, so the test returns to the silent backend
  // itself, after the scene is reset.
  engine.ResetScene();
  AudioDevice::OpenSilent();
}

}  // namespace
