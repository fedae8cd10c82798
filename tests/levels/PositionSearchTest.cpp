#include "levels/PositionSearch.h"

#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "levels/StageFiles.h"
#include "rules/CSVChannelInfo.h"

using namespace firelane;
using namespace firelane::search;
using levelstest::Board;

namespace {

std::vector<std::pair<int, int>> SlidesOf(Search& s, const Key& k) {
  std::vector<std::pair<int, int>> out;
  s.ForEachSlideOf(k, [&](int from, int to) { out.push_back({from, to}); });
  return out;
}

// The searches follow roads and list slides from the keys alone; the rules do it on the decoded
// board. Over the first positions of each board's search, every answer must agree.
void ExpectKeysAgreeWithTheRules(const BoardState& quiz, const std::string& name) {
  SCOPED_TRACE(name);
  Search s;
  Key init;
  ASSERT_TRUE(s.Load(quiz, init));
  PositionSet set;
  bool added = false;
  set.Insert(init, added);
  std::vector<int> empties;
  for (size_t i = 0; i < set.keys.size() && i < 1500; ++i) {
    const Key key = set.keys[i];
    s.Decode(key);
    std::vector<std::pair<int, int>> byRules;
    s.ForEachSlide(empties, [&](int from, int to) { byRules.push_back({from, to}); });
    ASSERT_EQ(SlidesOf(s, key), byRules) << "position " << i;

    const RoadStatus rules = BoardRules::Status(s.work, s.start);
    const int stars = s.Trace(key);
    ASSERT_EQ(stars, rules.solved ? rules.stars : -1) << "position " << i;
    ASSERT_EQ(s.road.length, rules.length);
    ASSERT_TRUE(SameRoad(s.road, rules));
    ASSERT_EQ(s.road.starValue, rules.starValue);
    const bool broken = stars < 0;
    const uint64_t road = s.roadCells;
    for (auto [from, to] : byRules) {
      const Key slid = s.Slid(key, from, to);
      // The generator's shortcut: from a complete road only a slide of one of its tiles breaks it.
      if (!broken) {
        ASSERT_EQ(s.RoadStarsSlid(from, to), (road >> from & 1) ? -1 : stars) << from << "->" << to;
      }
      if (broken) {
        ASSERT_EQ(s.StarsAfterSlideInto(slid, to), s.RoadStarsAfterSlide(from, to)) << from << "->" << to;
      }
      ASSERT_EQ(s.Trace(slid), s.RoadStarsSlid(from, to)) << from << "->" << to;
      set.Insert(slid, added);
    }
  }
}

TEST(PositionSearch, KeysAgreeWithTheRulesOnEveryBoardSize) {
  // A shipped stage of each board size, its quiz and its answer (whose road is complete).
  for (int channel : {1, 2, 4, 6, 8}) {
    const std::string name = CSVChannelInfo::GetStageTileInfoFileName(channel, 12);
    const auto layout = StageFiles::ReadLayout(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/" + name + ".csv");
    BoardState answer, quiz;
    std::string error;
    ASSERT_TRUE(ReadStageBoards(layout, levelstest::Catalogue().lookup(), answer, quiz, error)) << name << error;
    ExpectKeysAgreeWithTheRules(quiz, name);
    ExpectKeysAgreeWithTheRules(answer, name + " answer");
  }
}

TEST(PositionSearch, KeysAgreeWithTheRulesWhenTheEndsMove) {
  // An end and a start that are not held can slide: the road may then end or begin anywhere.
  BoardState b = Board({
      "S> lr* .. dl",
      ".. ud* lr* ..",
      "ur .. E^ ..",
      ".. dl lr* ..",
  });
  BoardCell end = b.At(engine::IntVec2{2, 2});
  end.hold = false;
  b.Set(engine::IntVec2{2, 2}, end);
  ExpectKeysAgreeWithTheRules(b, "free end");
  BoardCell start = b.At(engine::IntVec2{0, 0});
  start.hold = false;
  b.Set(engine::IntVec2{0, 0}, start);
  ExpectKeysAgreeWithTheRules(b, "free start and end");
}

TEST(PositionSearch, ASetOnReusedBuffersStartsEmpty) {
  Key a{}, b{};
  a[0] = 1;
  b[3] = 2;
  bool added = false;
  {
    PositionSet first;
    for (uint64_t w = 0; w < 50'000; ++w) {
      Key k{};
      k[1] = w;
      first.Insert(k, added);
    }
    first.Insert(a, added);
  }
  PositionSet second;  // takes the buffers the first gave back
  EXPECT_EQ(second.Find(a), PositionSet::Missing);
  EXPECT_EQ(second.Insert(b, added), 0u);
  EXPECT_TRUE(added);
  EXPECT_EQ(second.Insert(a, added), 1u);
  EXPECT_TRUE(added);
  EXPECT_EQ(second.Insert(b, added), 0u);
  EXPECT_FALSE(added);
  EXPECT_EQ(second.keys.size(), 2u);
}

}  // namespace
