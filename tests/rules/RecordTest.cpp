/*
 * Loads the CSV records for tiles, stage rows and channels from literal rows and checks the fields
 * they yield and the rows they refuse. Split cuts the text into fields, and Load either fills the
 * record and returns true or returns false with a reason in the error string. The tests separate
 * two kinds of bad input: a missing or malformed number refuses the whole row, while an unknown
 * direction name is accepted as None. Stage rows are also written back to text, which shows what
 * survives a round trip.
 */
#include <gtest/gtest.h>

#include "rules/CSVChannelInfo.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"
#include "common/Format.h"

using namespace firelane;
using Dir = GameValue::Direction;

namespace {

// Empty fields are kept, so "Up,,1" gives three fields and later columns stay in place. The last
// push adds what follows the final comma, so an empty string still yields one empty field. Quotes
// have no special meaning.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t c; (c = s.find(',', start)) != std::string::npos; start = c + 1) out.push_back(s.substr(start, c - start));
  out.push_back(s.substr(start));
  return out;
}

TEST(CSVTileInfoTest, ReadsTheTenColumns) {
  CSVTileInfo t;
  std::string error;
  // The row has eleven fields; the surplus one is ignored.
  ASSERT_TRUE(t.Load(Split("12,Road LR,1,Left,Right,0,tile{0:00}_road_lr,hint_lr,0,3,extra"), error)) << error;
  EXPECT_EQ(t.key(), 12);
  EXPECT_EQ(t.name(), "Road LR");
  EXPECT_EQ(t.type(), GameValue::TileType::Road);
  EXPECT_EQ(t.inDirection(), Dir::Left);
  EXPECT_EQ(t.outDirection(), Dir::Right);
  EXPECT_FALSE(t.isHold());
  EXPECT_EQ(t.hintSpriteName(), "hint_lr");
  EXPECT_EQ(t.mapToolOrder(), 3);
  // The {0:00} in the sprite name pads the number to two digits, so 2 becomes 02.
  EXPECT_EQ(Format(t.spriteName(), 2), "tile02_road_lr");
}

// A tile is held when its flag is exactly 1; 2 and -1 load without error but count as not held.
TEST(CSVTileInfoTest, FieldRules) {
  struct Case {
    const char* row;
    bool ok, hold;
    Dir in, out;
  } cases[] = {
      {"12,a,1,Left,Right,1,s,h,0,3", true, true, Dir::Left, Dir::Right},
      {"12,a,1,Left,Right,2,s,h,0,3", true, false, Dir::Left, Dir::Right},
      {"12,a,1,left,Right,-1,s,h,0,3", true, false, Dir::None, Dir::Right},
      {"21,start,2,Up,,1,s,h,90,3", true, true, Dir::Up, Dir::None},
      {"12,a,1,Left,Right,0,s,h,0", false, false, Dir::None, Dir::None},     // nine fields
      {"12,a,one,Left,Right,0,s,h,0,3", false, false, Dir::None, Dir::None},  // type not a number
      {"12,a,1,Left,Right,0,s,h,0,3.5", false, false, Dir::None, Dir::None},  // order not an integer
  };
  for (auto& c : cases) {
    CSVTileInfo t;
    std::string error;
    EXPECT_EQ(t.Load(Split(c.row), error), c.ok) << c.row;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(t.key(), 0) << "a refused row leaves the record new";
      continue;
    }
    EXPECT_EQ(t.isHold(), c.hold) << c.row;
    EXPECT_EQ(t.inDirection(), c.in) << c.row;
    EXPECT_EQ(t.outDirection(), c.out) << c.row;
  }
}

TEST(CSVStageTileInfoTest, ColumnsAndStarFlags) {
  // Counting columns from 0, the answer keys start at 2, the quiz keys at 18 and the quiz stars at
  // 26. The 99 at the end is column 34, one past the 34 that are read.
  const std::string line = "1,0,7,8,9,100,0,0,0,0,0,0,0,0,0,0,0,0,7,8,9,100,0,0,0,0,0,1,2,0,0,0,0,0,99";
  CSVStageTileInfo r;
  std::string error;
  ASSERT_TRUE(r.Load(Split(line), error)) << error;
  EXPECT_EQ(r.key(), 1);
  EXPECT_EQ(r.idx(), 0);
  EXPECT_EQ(r.colAnswer()[0], 7);
  EXPECT_EQ(r.colAnswer()[3], 100);
  EXPECT_EQ(r.colQuiz()[2], 9);
  EXPECT_FALSE(r.colQuizStar()[0]);
  EXPECT_TRUE(r.colQuizStar()[1]);   // column 27 holds 1
  EXPECT_FALSE(r.colQuizStar()[2]);  // 2 is not a star
  // Written back without the ignored extra field, a flag of 2 becomes 0.
  EXPECT_EQ(r.ToRow(), "1,0,7,8,9,100,0,0,0,0,0,0,0,0,0,0,0,0,7,8,9,100,0,0,0,0,0,1,0,0,0,0,0,0");

  CSVStageTileInfo fresh;
  for (int x = 0; x < 8; ++x) EXPECT_EQ(fresh.colQuiz()[x], 0);
  auto shortRow = Split(line);
  shortRow.resize(33);
  // The error gives the fields found against the fields needed, here 33/34.
  EXPECT_FALSE(fresh.Load(shortRow, error));
  EXPECT_NE(error.find("33/34"), std::string::npos) << error;
  auto badNumber = Split(line);
  // Column 20 is quiz cell 2 (18 + 2); the error names it by the same zero-based number.
  badNumber[20] = "x";
  EXPECT_FALSE(fresh.Load(badNumber, error));
  EXPECT_NE(error.find("column[20]"), std::string::npos) << error;
}

}  // namespace

namespace {

// A key of 2147483647 overflowed the stage numbers made from it (key * 100 + place).
TEST(CSVChannelInfoTest, NumbersOutOfTheirRangeRefuseTheRow) {
  // Each pair is a row and the start of its expected error; an empty error means that the row must
  // load. Key 99 is the highest one accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"1,a,25,1001,0,0,0", ""},
      {"99,a,100,1001,0,0,0", ""},
      {"2147483647,a,25,1001,0,0,0", "column[0] is out of range 1..99"},
      {"0,a,25,1001,0,0,0", "column[0] is out of range 1..99"},
      {"1,a,25,1001,2147483647,0,0", "column[4] is out of range 0..1000"},
      {"1,a,25,1001,0,-1,0", "column[5] is out of range 0..1000"},
  };
  for (const auto& [row, error] : cases) {
    CSVChannelInfo c;
    std::string why;
    EXPECT_EQ(c.Load(Split(row), why), *error == 0) << row;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. An empty prefix matches whatever the error holds, so for good rows the check above
    // does the work.
    EXPECT_EQ(why.rfind(error, 0), 0u) << row << ": " << why;
  }
}

}  // namespace
