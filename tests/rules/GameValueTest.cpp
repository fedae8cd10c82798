/*
 * Checks the lookups and arithmetic of GameValue that the rest of the rules build on: board sizes,
 * direction names, stage numbers, star bits, cell positions and direction tables. The lookups that
 * take outside input run under the log fixture, because whether they report a bad value is part of
 * what is checked. The others are plain tests on constants and pure functions. Most work through a
 * table or a loop, so a new map type or direction comes under the same checks once it is in the
 * tables.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "rules/GameValue.h"
#include "common/Format.h"
#include "rules/MapInfo.h"
#include "rules/TileMoveInfo.h"

using namespace firelane;
using MT = GameValue::MapType;
using Dir = GameValue::Direction;

namespace {

using GameValueTest = testsupport::LogTest;

TEST_F(GameValueTest, MapTypeBySizeLogsOnceForUnknownSizes) {
  struct Case {
    int w, h;
    MT expected;
  } cases[] = {{4, 4, MT::Tile4x4}, {5, 5, MT::Tile5x5}, {8, 8, MT::Tile8x8}, {3, 3, MT::None},
               {9, 9, MT::None},    {0, 0, MT::None},    {4, 5, MT::None}};
  for (auto& c : cases) {
    // Clearing the log first makes the count below belong to this one call: a single line for an
    // unknown size, none for a known one.
    log.Clear();
    EXPECT_EQ(GameValue::GetMapType(c.w, c.h), c.expected) << c.w << "x" << c.h;
    const std::string line =
        "[CSVStageInfo] Invalid MapType! width,height(" + std::to_string(c.w) + "," + std::to_string(c.h) + ")";
    EXPECT_EQ(log.Count(line), c.expected == MT::None ? 1 : 0) << line;
  }
}

// Matching is case-sensitive and trims nothing, so "up" and "Up " both give None. Unlike an
// unknown map size, an unknown name leaves no log line.
TEST_F(GameValueTest, DirectionNamesMatchExactlyAndSilently) {
  struct Case {
    const char* text;
    Dir expected;
  } cases[] = {{"Up", Dir::Up},   {"Down", Dir::Down}, {"Left", Dir::Left}, {"Right", Dir::Right},
               {"up", Dir::None}, {" Up", Dir::None},  {"Up ", Dir::None},  {"", Dir::None},
               {"None", Dir::None}};
  for (auto& c : cases) EXPECT_EQ(GameValue::GetDirection(c.text), c.expected) << "'" << c.text << "'";
  EXPECT_TRUE(log.lines().empty());
}

TEST(GameValueStatic, StageNumberArithmeticRoundTrips) {
  EXPECT_EQ(GameValue::GetStageNum(1, 0), GameValue::InitStageNum);
  EXPECT_EQ(GameValue::GetChannelNum(124), 1);
  EXPECT_EQ(GameValue::GetStageIdxInChannel(124), 24);
  // Splitting a number and joining it again must give it back, also below the first channel: 99 is
  // channel 0, place 99, and 12345 is channel 123, place 45.
  for (int n : {0, 1, 99, 100, 124, 199, 200, 899, 12345})
    EXPECT_EQ(GameValue::GetStageNum(GameValue::GetChannelNum(n), GameValue::GetStageIdxInChannel(n)), n);
}

// Bit i of the value stands for star i: 5 is binary 101, so stars 0 and 2 are won and star 1 is
// not.
TEST(GameValueStatic, StarBits) {
  EXPECT_TRUE(GameValue::IsStar(5, 0));
  EXPECT_FALSE(GameValue::IsStar(5, 1));
  EXPECT_TRUE(GameValue::IsStar(5, 2));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(GameValue::IsStar(0, i));
    EXPECT_TRUE(GameValue::IsStar(7, i));
  }
  EXPECT_FALSE(GameValue::IsStar(7, 3));  // no fourth star, and no reading past the table
  EXPECT_EQ(GameValue::itemAddPerStage(), 20);
}

TEST(GameValueStatic, PositionsAndGeometry) {
  for (auto& m : GameValue::MapInfos) {
    EXPECT_EQ(GameValue::GetPos({0, 0}, m), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(m.countX, m.countY);
    EXPECT_EQ(m.moveRange, 50);
  }
  // Cells are 268 apart on this map, so column 3 lies at 804 and row 2 at -536; y is negative
  // because rows run downwards. On the map at index 4 the step is 134, and 7 * 134 = 938.
  EXPECT_EQ(GameValue::GetPos({3, 2}, GameValue::MapInfos[0]), (engine::Vec3{804, -536, 0}));
  EXPECT_EQ(GameValue::GetPos({7, 7}, GameValue::MapInfos[4]), (engine::Vec3{938, -938, 0}));
  EXPECT_FLOAT_EQ(GameValue::MapInfos[1].scale, 0.805f);
  // MapInfos is indexed by the map type, so it needs one entry for every value below Max.
  EXPECT_EQ(GameValue::MapInfos.size(), static_cast<size_t>(MT::Max));
  TileMoveInfo move({1, 2}, {1, 1});
  EXPECT_EQ(move.from, (engine::IntVec2{1, 2}));
  EXPECT_EQ(move.to, (engine::IntVec2{1, 1}));
}

TEST(GameValueStatic, DirectionTablesAreConsistent) {
  for (int d = 0; d < static_cast<int>(Dir::Max); ++d) {
    const Dir dir = static_cast<Dir>(d);
    const Dir opp = GameValue::DirectionOpposite[d];
    EXPECT_NE(opp, dir);
    EXPECT_EQ(GameValue::DirectionOpposite[static_cast<int>(opp)], dir);
    // A step and its opposite must cancel out, so moving there and back ends on the same cell.
    EXPECT_EQ(GameValue::DirectionDiff[d] + GameValue::DirectionDiff[static_cast<int>(opp)], (engine::IntVec2{0, 0}));
  }
  EXPECT_EQ(GameValue::DirectionDiff[static_cast<int>(Dir::Up)], (engine::IntVec2{0, -1}));
  EXPECT_EQ(GameValue::DirectionRotation[static_cast<int>(Dir::Down)], 270.f);
  // None is its own opposite and has a zero step, whereas the loop above demands that a real
  // direction differs from its opposite.
  EXPECT_EQ(GameValue::Opposite(Dir::None), Dir::None);
  EXPECT_EQ(GameValue::Diff(Dir::None), (engine::IntVec2{0, 0}));
}

}  // namespace
