/*
 * Checks Help's functions for random picks, dates, lookup tables, colours, PNG loading and
 * animators against hand-worked results, along with Extension's alpha setter. Two pieces of state
 * outlive a single call and are set first: the random generator, seeded before results are
 * counted, and Help's clock, which HelpClock pins and later puts back. Tests of refused input also
 * read a log capture, because a returned 0 can equally be a proper answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "common/HelpAnim.h"
#include "common/HelpDate.h"
#include "common/HelpImage.h"
#include "common/HelpMath.h"
#include "common/HelpRandom.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "common/ExtensionNode.h"
#include "common/ExtensionParse.h"
#include "common/ExtensionXml.h"
#include "platform/anim/Animator.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/render/Texture.h"
#include "platform/ui/UILabel.h"

using namespace firelane;
using namespace std::chrono;

namespace {

// Pins "now" to a UTC instant and the local zone to a fixed offset.
class HelpClock : public ::testing::Test {
 protected:
  // The pinned clock belongs to Help, not to the fixture, so without this reset later tests in the
  // process would still see the frozen time.
  ~HelpClock() override { Help::ResetClock(); }
  // Replaces both halves of the clock: the current UTC time and the local offset, 32400 seconds by
  // default. The offset callback ignores the instant it is asked about, so daylight saving plays
  // no part.
  void Pin(sys_time<milliseconds> utc, int offsetSeconds = 9 * 3600) {
    Help::SetClock({[utc] { return time_point_cast<system_clock::duration>(utc); },
                    [offsetSeconds](Help::SystemTime) { return offsetSeconds; }});
  }
  static sys_time<milliseconds> At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
  }
  testsupport::LogCapture log;
};

TEST(HelpRandom, WeightedPickFollowsTheWeightsAndNeverPicksZeroWeights) {
  EXPECT_EQ(Help::GetRandomProbIndex({}), -1);
  EXPECT_EQ(Help::GetRandomProbIndex(std::vector<int>{0, 0}), -1);
  EXPECT_EQ(Help::GetRandomProbIndex(std::vector<int>{0, 5}), 1);

  engine::Random::InitState(1234);
  const std::vector<int> weights{10, 0, 30};
  std::array<int, 3> counts{};
  for (int i = 0; i < 4000; ++i) {
    const int picked = Help::GetRandomProbIndex(weights);
    ASSERT_GE(picked, 0);
    ASSERT_LT(picked, 3);
    ++counts[static_cast<size_t>(picked)];
  }
  EXPECT_EQ(counts[1], 0);
  // The weights total 40, so 4000 picks should give 4000 * 10 / 40 = 1000 for index 0 and 3000 for
  // index 2. The standard deviation is about 27, which makes 150 a wide margin.
  EXPECT_NEAR(counts[0], 1000, 150);
  EXPECT_NEAR(counts[2], 3000, 150);
}

TEST(HelpRandom, ShuffleIsAnUnbiasedPermutation) {
  engine::Random::InitState(99);
  std::map<std::string, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::string s = "abc";
    Help::ShuffleArray(s);
    ++seen[s];
  }
  // Every order of three comes out about equally often (the naive swap-with-any shuffle
  // makes some orders 1.5 times as likely as others).
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 130) << order;

  int plain[] = {5, 6, 7, 8};
  Help::ShuffleArray(plain);
  // The shuffled order is unknown, so sorting first leaves what must hold for any order: no
  // element is lost or doubled.
  std::sort(std::begin(plain), std::end(plain));
  EXPECT_EQ(std::vector<int>(std::begin(plain), std::end(plain)), (std::vector<int>{5, 6, 7, 8}));
  std::vector<std::string> empty;
  Help::ShuffleArray(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(HelpClock, NowComesFromTheInjectedClockInUtcAndLocalTime) {
  Pin(At(2024, 3, 5, 23, 59, 30));
  const int utc = static_cast<int>(duration_cast<seconds>(At(2024, 3, 5, 23, 59, 30).time_since_epoch()).count());
  EXPECT_EQ(Help::GetUnixTimeNowUTC(), utc);
  // Local Unix time is the UTC count plus the offset, so the two kinds must not be mixed in one
  // calculation.
  EXPECT_EQ(Help::GetUnixTimeNow(), utc + 9 * 3600);
  EXPECT_EQ(Help::GetTomorrowLeftTimeUtc(), 30);
  // Local time is 08:59:30 on the 6th.
  EXPECT_EQ(Help::GetTomorrowLeftTime(), 15 * 3600 + 30);
  EXPECT_EQ(Help::GetTodayDateUtc(), 20240305);
  EXPECT_EQ(Help::GetTodayDateTime(), "2024-03-05 23:59:30");
  EXPECT_EQ(Help::GetDateUtc(1), 20240306);
  EXPECT_EQ(Help::GetDateUtc(-5), 20240229);

  // A fraction of a second is cut off, not rounded.
  Pin(At(2024, 3, 5, 23, 59, 30, 750));
  EXPECT_EQ(Help::GetTomorrowLeftTimeUtc(), 29);
  // Exactly at midnight a whole day is left.
  Pin(At(2024, 3, 6, 0, 0, 0), 0);
  EXPECT_EQ(Help::GetTomorrowLeftTimeUtc(), 86400);
  EXPECT_EQ(Help::GetTomorrowLeftTime(), 86400);
}

TEST_F(HelpClock, RemainingTimeIsNeverNegative) {
  Pin(At(2024, 1, 1, 12, 0, 0), 0);
  const int now = Help::GetUnixTimeNow();
  EXPECT_EQ(Help::GetRemainUnixTime(0, now), 0);
  EXPECT_EQ(Help::GetRemainUnixTime(-10, now), 0);
  EXPECT_EQ(Help::GetRemainUnixTime(100, now - 40), 60);
  EXPECT_EQ(Help::GetRemainUnixTime(100, now - 400), 0);
  // The start lies in the future: 2000000000 - (1704110400 - 2000000000) is 2295889600, more than
  // an int holds, so the result stops at the maximum.
  EXPECT_EQ(Help::GetRemainUnixTime(2000000000, 2000000000), 2147483647);  // no wrap-around
}

TEST_F(HelpClock, LeftTimeBetweenDates) {
  Pin(At(2024, 1, 1, 12, 0, 0), 3600);  // local 13:00
  const auto localDay = local_days(year(2024) / 1 / 1);
  const Help::DateTime at13 = localDay + hours(13);
  EXPECT_FLOAT_EQ(Help::GetLeftTime(at13 - hours(1), at13 + seconds(90) + milliseconds(500)), 90.5f);
  EXPECT_FLOAT_EQ(Help::GetLeftTime(at13 + seconds(1), at13 + hours(1)), 0.f);  // not started yet
  EXPECT_FLOAT_EQ(Help::GetLeftTime(at13 - hours(2), at13 - seconds(1)), 0.f);  // already over
  EXPECT_FLOAT_EQ(Help::GetLeftTime(at13, at13), 0.f);
  // 90000 seconds are one day and one hour after the epoch. The pinned offset of 3600 is not
  // added, or the result would be 02:00.
  EXPECT_EQ(Help::GetDateTimeFromUnixTime(86400 + 3600), local_days(year(1970) / 1 / 2) + hours(1));
}

TEST(HelpTime, LeftTimeSplitsTruncatedSeconds) {
  struct Row {
    float time;
    int days, hours, minutes;
  };
  // 90061.9 is cut to 90061 = 86400 + 3600 + 60 + 1, so one of each. Cutting goes toward zero,
  // which is why the negative time gives -1 three times and not -2 days.
  for (const Row& r : {Row{90061.9f, 1, 1, 1}, Row{59.9f, 0, 0, 0}, Row{3599.f, 0, 0, 59},
                       Row{86400.f * 3 + 7200.f, 3, 2, 0}, Row{-90061.f, -1, -1, -1}}) {
    int d = 9, h = 9, m = 9;
    Help::GetLeftTime(r.time, d, h, m);
    EXPECT_EQ(d, r.days) << r.time;
    EXPECT_EQ(h, r.hours) << r.time;
    EXPECT_EQ(m, r.minutes) << r.time;
  }
}

TEST(HelpDates, DiffAndMoveCrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(Help::GetDateDiff(20240228, 20240301), 2);
  EXPECT_EQ(Help::GetDateDiff(20230228, 20230301), 1);
  EXPECT_EQ(Help::GetDateDiff(20240301, 20240228), -2);
  EXPECT_EQ(Help::GetDateDiff(20231231, 20250101), 367);
  EXPECT_EQ(Help::GetDateMove(20231231, 1), 20240101);
  EXPECT_EQ(Help::GetDateMove(20240301, -1), 20240229);
  EXPECT_EQ(Help::GetDateMove(20240115, 0), 20240115);
  EXPECT_EQ(Help::GetDateMove(20000101, 366), 20010101);
}

TEST(HelpDates, InvalidDatesAreLoggedAndRefused) {
  testsupport::LogCapture log;
  EXPECT_EQ(Help::GetDateMove(20241301, 1), -1);
  EXPECT_EQ(Help::GetDateMove(20230229, 1), -1);
  // The starting date is valid here, but the next day falls in year 10000 and no longer fits eight
  // digits.
  EXPECT_EQ(Help::GetDateMove(99991231, 1), -1);
  // A refused difference gives 0, the same as two equal dates, so the log entry is what tells them
  // apart.
  EXPECT_EQ(Help::GetDateDiff(20240100, 20240101), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains("[Help::GetDateMove] Invalid date:20241301"));
}

TEST(HelpTables, CirclePointsPerFiveDegrees) {
  struct Row {
    int angle;
    engine::Vec3 expected;
  };
  for (const Row& r : {Row{0, {0, 1, 0}}, Row{7, {0.0872f, 0.9962f, 0.1f}}, Row{50, {0.766f, 0.6428f, 0.1f}},
                       Row{90, {1, 0, 0.18f}}, Row{225, {-0.7071f, -0.7071f, 0.45f}}, Row{360, {0, 1, 0.72f}},
                       Row{364, {0, 1, 0.72f}}, Row{45, {0.7071f, 0.7071f, 0.9f}}}) {
    // x is the sine and y the cosine of the angle cut down to a multiple of five: 7 is looked up
    // as 5, giving 0.0872 and 0.9962. 360 has its own entry and does not wrap to 0, as its z of
    // 0.72 shows.
    const engine::Vec3 v = Help::GetSpherePosPer5Angle(r.angle);
    EXPECT_FLOAT_EQ(v.x, r.expected.x) << r.angle;
    EXPECT_FLOAT_EQ(v.y, r.expected.y) << r.angle;
    EXPECT_FLOAT_EQ(v.z, r.expected.z) << r.angle;
  }
}

TEST(HelpColour, HexTextWithoutLeadingZeros) {
  EXPECT_EQ(Help::GetColorTo16BitString({1, 1, 1, 1}), "FFFFFFFF");
  // Channels are scaled by 255, truncated and written in hex without padding: 0 gives "0" and 0.5
  // gives 127, "7F", so this text has seven digits. As the length varies, channels can't be read
  // back by position.
  EXPECT_EQ(Help::GetColorTo16BitString({0, 0.5f, 1, 1}), "07FFFFF");
  EXPECT_EQ(Help::GetColorTo16BitString({0.1f, 0.2f, 0.3f, 0}), "19334C0");
}

}  // namespace

namespace {

TEST(HelpLoadPNG, MissingFileGivesNothingAndAPngGivesItsOwnSize) {
  testsupport::LogCapture log;
  EXPECT_EQ(firelane::Help::LoadPNG("/nonexistent/dir/none.png"), nullptr);
  EXPECT_TRUE(log.lines().empty());  // a missing file is not an error
  const std::string dir = ::testing::TempDir();
  // A 3x2 image written through the same decoder family the game uses.
  auto made = engine::Texture::FromPixels(3, 2, std::vector<uint8_t>(24, 200));
  // The surface borrows the pixel buffer without copying it, so made must stay alive until the
  // surface is freed. The pitch is 3 pixels * 4 bytes = 12, and two such rows make up the 24
  // bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(made->pixels().data()), 3, 2, 32, 12,
                                                      SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, (dir + "/three.png").c_str()), 0);
  SDL_FreeSurface(s);
  auto t = firelane::Help::LoadPNG(dir + "/three.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  {
    // The inner scope closes the stream, so the text is on disk before LoadPNG opens it.
    std::ofstream bad(dir + "/bad.png");
    bad << "not an image";
  }
  engine::Log::SetConsoleEnabled(false);
  EXPECT_EQ(firelane::Help::LoadPNG(dir + "/bad.png"), nullptr);
  engine::Log::SetConsoleEnabled(true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(ExtensionSetAlpha, KeepsTheColourAndIgnoresNull) {
  engine::Engine eng;
  auto* label = eng.scene().CreateNode("l")->AddComponent<engine::UILabel>();
  label->color = {0.2f, 0.4f, 0.6f, 1.f};
  firelane::Extension::SetAlpha(label, 0.25f);
  EXPECT_EQ(label->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  firelane::Extension::SetAlpha(nullptr, 0.5f);
}

}  // namespace

namespace {

// The shipped fireman motion runs once (non-looping), as the star icon's wait relies on.
TEST(HelpIsAnimatorPlaying, TrueUntilOneRunEndsAndChecksTheStateName) {
  testsupport::LogCapture log;
  const testsupport::ResourceRootScope roots(testsupport::SourceResources());
  {
    engine::Engine eng;
    EXPECT_FALSE(firelane::Help::IsAnimatorPlaying(nullptr, 0));
    auto* anim = eng.scene().CreateNode("fireman")->AddComponent<engine::Animator>();
    anim->Play("Ani_fireman_00");
    // Both are preconditions: without a state there is no length to measure, and a looping one
    // would never reach the end that the last check needs.
    ASSERT_TRUE(anim->hasState());
    ASSERT_FALSE(anim->stateLoops());
    EXPECT_TRUE(firelane::Help::IsAnimatorPlaying(anim, 99.f));
    EXPECT_TRUE(firelane::Help::IsAnimatorPlaying(anim, 0, "Ani_fireman_00"));
    EXPECT_FALSE(firelane::Help::IsAnimatorPlaying(anim, 0, "Ani_fireman_01"));
    // The cast drops part of a frame, so two are added: a motion of 1.01 seconds gives 60 + 2 = 62
    // frames, or about 1.033 seconds, which is past its end.
    const int frames = static_cast<int>(anim->stateLength() * 60.f) + 2;
    for (int i = 0; i < frames; ++i) eng.Step(1.f / 60.f);
    EXPECT_FALSE(firelane::Help::IsAnimatorPlaying(anim, 0));
  }
}

}  // namespace
