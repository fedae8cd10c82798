#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Measure.h"
#include "Render.h"
#include "Score.h"

namespace {

using synth::ParseScore;

TEST(SynthScoreTest, PatternsHoldRestAndRepeatOnTheTrack) {
  const auto s = ParseScore(R"(
    tempo 120
    inst lead wave=square note=A4
    pattern a lead 0.5
      C4 - . E4+G4 | x'
    end
    track a*2 rest:1 a
  )", "t");
  ASSERT_EQ(s.notes.size(), 12u);
  EXPECT_EQ(s.notes[0].note, 60);
  EXPECT_DOUBLE_EQ(s.notes[0].lengthBeats, 1.0);  // held one more step
  EXPECT_DOUBLE_EQ(s.notes[1].startBeat, 1.5);    // after the rest
  EXPECT_EQ(s.notes[2].note, 67);                 // chord: both start together
  EXPECT_DOUBLE_EQ(s.notes[2].startBeat, 1.5);
  EXPECT_EQ(s.notes[3].note, 69);  // 'x' is the instrument's own pitch, soft
  EXPECT_LT(s.notes[3].velocity, s.notes[0].velocity);
  EXPECT_DOUBLE_EQ(s.notes[4].startBeat, 2.5);   // second repeat
  EXPECT_DOUBLE_EQ(s.notes[8].startBeat, 6.0);   // two patterns of 2.5 beats and one of rest
  EXPECT_NEAR(synth::NoteFrequency(69), 440.0, 1e-9);
  EXPECT_NEAR(synth::NoteFrequency(60), 261.6256, 1e-3);
}

TEST(SynthScoreTest, MistakesAreReportedWithTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"tempo 120\nwobble 3\n", "line 2: unknown directive wobble"},
      {"inst a wave=sine\npattern p a 1\n  C4 H4\nend\n", "line 3: not a note: H4"},
      {"inst a wave=sine\npattern p a 1\n  C4\n", "line 2: pattern without end"},
      {"inst a wave=buzz\n", "line 1: unknown wave buzz"},
      {"loop\n", "a loop needs its length"},
      {"track nothing\n", "line 1: unknown pattern nothing"},
      {"inst a wave=sine\npattern p a 1\n - C4\nend\n", "line 3: '-' holds nothing"},
  };
  for (const auto& c : cases) {
    try {
      ParseScore(c.text, "t");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The meters' reference: a full-scale 997 Hz sine in one channel reads -3.01 LUFS; the
// weighting lifts the highs and cuts the deep bass.
TEST(SynthMeasureTest, LoudnessFollowsTheMetersWeighting) {
  auto sine = [](double hz, double amplitude) {
    synth::Audio a{48000, 1, std::vector<float>(48000)};
    for (size_t i = 0; i < a.samples.size(); ++i)
      a.samples[i] = static_cast<float>(amplitude * std::sin(2 * 3.141592653589793 * hz * static_cast<double>(i) / 48000));
    return synth::Measure(a);
  };
  EXPECT_NEAR(sine(997, 1.0).momentaryLufs, -3.01, 0.1);
  EXPECT_NEAR(sine(997, 0.1).momentaryLufs, -23.01, 0.1);
  // The shelf already gives 0.7 dB at 1 kHz, 4 dB high up.
  EXPECT_NEAR(sine(8000, 1.0).momentaryLufs - sine(997, 1.0).momentaryLufs, 3.3, 0.3);
  EXPECT_LT(sine(20, 1.0).momentaryLufs, -12.0);
  EXPECT_NEAR(sine(997, 1.0).peakDb, 0.0, 0.01);
  EXPECT_NEAR(sine(997, 1.0).rmsDb, -3.01, 0.02);
}

TEST(SynthRenderTest, LevelMeetsTheLoudnessTargetWhenThePeakAllows) {
  const auto audio = synth::Render(ParseScore(R"(
    level -20 -1
    inst tone wave=sine attack=0.01 sustain=1 release=0.01 gain=0.01 note=C6
    pattern p tone 1
      x - - -
    end
    track p
  )", "t"));
  const auto l = synth::Measure(audio);
  EXPECT_NEAR(l.momentaryLufs, -20.0, 0.05);
  EXPECT_LT(l.peakDb, -1.0);
}

TEST(SynthRenderTest, OneShotStartsAndEndsInSilenceUnderItsCeiling) {
  const auto audio = synth::Render(ParseScore(R"(
    level -6 -3
    inst saw wave=saw attack=0.001 sustain=1 release=0.002 gain=2
    pattern p saw 1
      C4
    end
    track p
  )", "t"));
  const auto l = synth::Measure(audio);
  EXPECT_LE(l.peakDb, -3.0 + 0.01) << "the ceiling wins over the RMS target";
  EXPECT_LT(l.startDb, -60);
  EXPECT_LT(l.endDb, -60);
  EXPECT_NEAR(l.seconds, 0.5, 0.02);
}

// The note at the end of the loop rings on into its start, and the loop joins seamlessly.
TEST(SynthRenderTest, LoopFoldsTailsOntoItsStartAndJoinsSmoothly) {
  const auto audio = synth::Render(ParseScore(R"(
    tempo 120
    length 4
    loop
    level -20 -1
    inst tone wave=triangle attack=0.01 decay=0.1 sustain=0.8 release=0.5 gain=0.5
    inst air  wave=noise attack=0.01 sustain=1 filter=lp cutoff=2000 trem=3 tremdepth=0.5
    pattern p tone 1
      . . . A4
    end
    track p
    drone air C4 0.3
  )", "t"));
  ASSERT_EQ(audio.frames(), 88200u);
  const auto l = synth::Measure(audio);
  EXPECT_LE(l.seamDb, l.nearStepDb) << "no jump at the loop point beyond the sound's own";
  EXPECT_LE(l.seamBendDb, l.nearBendDb);
  // The release of the last note (started at 1.5 s, held 0.5 s) sounds in the first 0.5 s.
  double early = 0;
  for (size_t i = 2205; i < 11025; ++i) early = std::max(early, double(std::fabs(audio.samples[i])));
  double quiet = 0;
  for (size_t i = 30000; i < 60000; ++i) quiet = std::max(quiet, double(std::fabs(audio.samples[i])));
  EXPECT_GT(early, 2 * quiet) << "the tone's tail is folded onto the start";
}

}  // namespace
