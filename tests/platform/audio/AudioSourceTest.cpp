/*
 * Checks that sounds follow game time on the silent backend, with no sound card involved. Clips
 * come from a generated tone, from bytes or from files; a source plays its clip through a voice of
 * the backend, and stepping the engine uses up the clip's length. Results are read back through
 * the source, or through the backend where the voice itself matters. The last test opens the
 * device with a driver that does not exist and expects the same silent playback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ResourceRootScope.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/resources/ResourceRoots.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

// Length follows from the sample count: 0.5 s at 22050 Hz is 11025 mono samples. The peak of 8000
// stays well inside 16 bits.
std::shared_ptr<AudioClip> ToneClip(float seconds, int rate = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / rate));
  return AudioClip::FromSamples("tone", rate, 1, samples);
}

class SilentAudioTest : public testsupport::EngineTest {
 protected:
  SilentAudioTest() { AudioDevice::OpenSilent(); }
  AudioSource* NewSource(const char* name = "Source") { return scene().CreateNode(name)->AddComponent<AudioSource>(); }
  // Steps whole frames of 0.1 s game time.
  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 10)), 0.1f); }
};

TEST_F(SilentAudioTest, SourcePlaysForItsClipsLengthOfGameTime) {
  auto* once = NewSource("Once");
  auto* looping = NewSource("Loop");
  once->SetClip(ToneClip(0.5f));
  looping->SetClip(ToneClip(0.5f));
  looping->SetLoop(true);
  ASSERT_NEAR(once->clip()->length(), 0.5f, 1e-3);
  once->Play();
  looping->Play();
  StepSeconds(0.4f);
  EXPECT_TRUE(once->isPlaying());
  // 0.6 s in all is one frame past the 0.5 s clip, so the single shot is over while the loop
  // carries on.
  StepSeconds(0.2f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
  looping->Stop();
  EXPECT_FALSE(looping->isPlaying());
}

// Without a sound card the shipped Ogg music still keeps its length, read from its pages, so
// headless runs time it as the mixer would; a stream cut short or no stream at all is refused.
TEST_F(SilentAudioTest, OggClipsKeepTheirLengthWithoutAMixer) {
  const std::string file = AudioClip::FindFile("Sound/Bgm_Main");
  ASSERT_NE(file.find(".ogg"), std::string::npos) << "the music ships encoded";
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clip = AudioClip::FromBytes("bgm", bytes);
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length(), 32.f);
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 40);
  EXPECT_FALSE(AudioClip::FromBytes("cut", head));
  EXPECT_FALSE(AudioClip::FromBytes("text", std::vector<uint8_t>(200, 'x')));
}

TEST_F(SilentAudioTest, PauseHoldsTheSoundAndPlayResumesWhereItStopped) {
  auto* s = NewSource();
  s->SetClip(ToneClip(1.0f));
  s->Play();
  StepSeconds(0.6f);
  s->Pause();
  // Two seconds is longer than the clip, so time spent paused does not count. After the resume,
  // 0.6 + 0.3 is still short of 1 s and another 0.2 passes it.
  StepSeconds(2.0f);
  EXPECT_TRUE(s->isPlaying()) << "a paused source keeps its sound";
  EXPECT_TRUE(s->isPaused());
  s->Play();  // resumes: 0.4 s are left
  EXPECT_FALSE(s->isPaused());
  StepSeconds(0.3f);
  EXPECT_TRUE(s->isPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(s->isPlaying());

  // Play on a source that is playing starts over.
  s->Play();
  StepSeconds(0.7f);
  s->Play();
  // Without a restart the 1 s clip would be over after these 1.4 s. The pause and resume below
  // keep the position: 0.7 + 0.4 then ends it.
  StepSeconds(0.7f);
  EXPECT_TRUE(s->isPlaying());
  s->Pause();
  s->UnPause();
  StepSeconds(0.4f);
  EXPECT_FALSE(s->isPlaying());
}

// A full-screen ad or a hidden window holds the scene: its sounds wait and go on after it;
// what the game paused or stopped meanwhile stays so.
TEST_F(SilentAudioTest, AHeldSceneHoldsItsSoundsUntilItGoesOn) {
  bool held = false;
  // The hold reads held by reference, so flipping the local starts and ends it. The step after
  // each flip gives the engine a frame in which to act on it.
  engine.AddSceneHold([&] { return held; });
  auto& backend = AudioDevice::backend();
  auto* music = NewSource("Music");
  music->SetClip(ToneClip(1.0f));
  music->SetLoop(true);
  auto* effect = NewSource("Effect");
  effect->SetClip(ToneClip(1.0f));
  auto* paused = NewSource("Paused");
  paused->SetClip(ToneClip(1.0f));
  // At most 0.4 s of the effect's 1 s clip passes before it is checked, so its silence comes from
  // Stop and not from its end.
  for (auto* s : {music, effect, paused}) s->Play();
  paused->Pause();
  StepSeconds(0.2f);

  held = true;
  StepSeconds(0.1f);
  EXPECT_TRUE(backend.IsPaused(music->voice()));
  EXPECT_TRUE(backend.IsPaused(effect->voice()));
  effect->Stop();
  held = false;
  StepSeconds(0.1f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->isPaused());
  EXPECT_FALSE(effect->isPlaying()) << "stopped during the hold";
  EXPECT_TRUE(paused->isPaused()) << "the game's own pause outlasts the hold";

  // A source the game pauses during a hold stays paused after it.
  held = true;
  StepSeconds(0.1f);
  // The hold has already paused this voice, so the game's own pause must be kept apart from it, or
  // the end of the hold would resume the music.
  music->Pause();
  held = false;
  StepSeconds(0.1f);
  EXPECT_TRUE(music->isPaused()) << "paused by the game during the hold";
}

TEST_F(SilentAudioTest, EachSourceOwnsAVoiceAndFreesItWhenDestroyed) {
  auto& backend = AudioDevice::backend();
  auto* a = NewSource("A");
  auto* b = NewSource("B");
  EXPECT_NE(a->voice(), b->voice());
  EXPECT_GE(backend.voiceCount(), 2);
  // Copied now because b is gone once its node is destroyed.
  const int freed = b->voice();
  scene().DestroyImmediate(b->node());
  auto* c = NewSource("C");
  EXPECT_EQ(c->voice(), freed) << "a freed voice is reused before the backend grows";
}

TEST_F(SilentAudioTest, WithoutClipNothingPlaysAndNewClipStopsTheOldSound) {
  auto* s = NewSource();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  s->SetClip(ToneClip(1.0f));
  s->SetLoop(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The old sound loops and no time passes, so setting the clip is what ends it.
  s->SetClip(ToneClip(1.0f));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, MuteSilencesTheVoiceAndKeepsTheVolume) {
  auto* s = NewSource();
  // The reference cast throws if another backend is open, which fails the test at once.
  auto& silent = dynamic_cast<engine::SilentAudioBackend&>(AudioDevice::backend());
  s->SetVolume(0.7f);
  EXPECT_FLOAT_EQ(silent.volume(s->voice()), 0.7f);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(silent.volume(s->voice()), 0.f);
  s->SetMute(false);
  EXPECT_FLOAT_EQ(silent.volume(s->voice()), 0.7f);
  s->SetVolume(3.f);
  EXPECT_FLOAT_EQ(s->volume(), 1.f);
}

TEST_F(SilentAudioTest, DisablingTheNodeStopsTheSound) {
  auto* s = NewSource();
  s->SetClip(ToneClip(1.0f));
  s->Play();
  s->node()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

// A scoped environment variable.
class EnvVar {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv. m_had
  // tells an unset variable from an empty one, so the destructor can restore either. The name is
  // kept as a pointer and must outlive the object, as a literal does.
  EnvVar(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old, m_had = true;
    setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    if (m_had)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::string m_old;
  bool m_had = false;
};

TEST_F(SilentAudioTest, ClipLoadsByResourcePathUnderTheFirstRootThatHasIt) {
  namespace fs = std::filesystem;
  // Declared before roots, so it is destroyed after the scope that points into its folders.
  const testsupport::TempDir tmp("audio-roots");
  const fs::path dirA = tmp / "a", dirB = tmp / "b";
  fs::create_directories(dirA / "Sound");
  fs::create_directories(dirB / "Sound");
  // Written through the mixer-independent WAV image of FromSamples' format.
  auto writeWav = [](const fs::path& file, int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    const uint32_t bytes = static_cast<uint32_t>(frames * 2);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The size field counts the bytes after itself: 36 of header plus the data. 4000 mono 16-bit
    // frames are 8000 bytes, so it holds 8036; at 8000 frames a second they last 0.5 s.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000), u32(16000),
        u16(2), u16(16), out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  };
  writeWav(dirA / "Sound" / "Blip.wav", 4000);   // 0.5 s
  writeWav(dirB / "Sound" / "Blip.wav", 8000);   // 1.0 s
  writeWav(dirB / "Sound" / "Other.wav", 2000);  // 0.25 s
  const testsupport::ResourceRootScope roots({dirA.string(), dirB.string()});

  auto blip = AudioClip::Load("Sound/Blip");
  ASSERT_TRUE(blip);
  // Both folders have a Blip; 0.5 s and not 1.0 s shows that the first root won.
  EXPECT_NEAR(blip->length(), 0.5f, 1e-3);
  EXPECT_EQ(blip->name(), "Sound/Blip");
  auto other = AudioClip::Load("Sound/Other");
  ASSERT_TRUE(other);
  EXPECT_NEAR(other->length(), 0.25f, 1e-3);

  EXPECT_FALSE(AudioClip::Load("Sound/Missing"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Sound/Missing"));
}

TEST_F(SilentAudioTest, BytesThatAreNoSoundGiveNoClip) {
  EXPECT_FALSE(AudioClip::FromBytes("junk", {'R', 'I', 'F', 'F', 1, 2, 3}));
  EXPECT_TRUE(log.Contains("[AudioClip] cannot decode junk"));
}

TEST_F(SilentAudioTest, WithoutASoundDeviceTheGameRunsSilentlyAfterOneWarning) {
  {
    // SDL picks its audio driver by this variable, and an unknown name makes opening fail even on
    // a machine with sound. The block ends right after Open, which puts the old value back.
    EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
    EXPECT_FALSE(AudioDevice::Open());
  }
  EXPECT_FALSE(AudioDevice::isMixerOpen());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_STREQ(AudioDevice::backend().name(), "silent");
  auto* s = NewSource();
  s->SetClip(ToneClip(0.3f));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  StepSeconds(0.4f);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
