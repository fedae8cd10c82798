// The game's sounds as the build made them: present, clean and balanced against each other.
#include <gtest/gtest.h>

#include <string>

#include "Measure.h"
#include "Ogg.h"
#include "platform/audio/AudioClip.h"

namespace {

struct Expect {
  const char* name;
  bool loop;
  double minSeconds, maxSeconds;
};

const Expect kSounds[] = {
    {"Bgm_Main", true, 30, 40},         {"Sfx_ButtonTouch", false, 0.03, 0.2}, {"Sfx_TileMove", false, 0.1, 0.4},
    {"Sfx_TileSwap", false, 0.15, 0.6},    {"Sfx_FireFighterGet", false, 0.3, 1.0}, {"Sfx_StageClear", false, 1.0, 3.5},
    {"Sfx_FireEngineMove", true, 1, 4},    {"Sfx_WaterPush", true, 1, 4},         {"Sfx_GameStart", false, 0.5, 2.0},
    {"Sfx_Locked", false, 0.1, 0.5},
};

TEST(SoundContentTest, EverySoundIsBuiltCleanAndBalanced) {
  double loudestMin = 0, loudestMax = -200;
  for (const auto& e : kSounds) {
    SCOPED_TRACE(e.name);
    const std::string file = engine::AudioClip::FindFile(std::string("Sound/") + e.name);
    ASSERT_FALSE(file.empty()) << "not built";
    // What ships, decoded: an encoded loop must still join without a jump.
    const auto l = synth::Measure(synth::ReadSound(file));
    EXPECT_GE(l.seconds, e.minSeconds);
    EXPECT_LE(l.seconds, e.maxSeconds);
    EXPECT_LE(l.peakDb, -1.0 + 0.01) << "headroom: never clips";
    EXPECT_LT(std::abs(l.dc), 0.002);
    if (e.loop) {
      EXPECT_LE(l.seamDb, l.nearStepDb) << "the loop point jumps";
      EXPECT_LE(l.seamBendDb, l.nearBendDb) << "the loop point kinks";
    } else {
      EXPECT_LT(l.startDb, -60) << "starts with a click";
      EXPECT_LT(l.endDb, -60) << "ends with a click";
    }
    // Loudness as meters hear it (K-weighted, loudest 400 ms): music and loops sit a little
    // under the effects, nothing stands far out.
    EXPECT_GE(l.momentaryLufs, -24.0);
    EXPECT_LE(l.momentaryLufs, -14.0);
    loudestMin = std::min(loudestMin, l.momentaryLufs);
    loudestMax = std::max(loudestMax, l.momentaryLufs);
  }
  EXPECT_LE(loudestMax - loudestMin, 7.0) << "levels out of balance";
}

}  // namespace
