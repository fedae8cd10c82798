// The grid rules on text boards: road traces, slides, swaps.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace boardtest {
namespace {

using R = std::vector<Dir>;

// A cell is two characters. S or E is the start or end with an arrow for its open side, two
// letters are the sides a road tile joins, capitals mark a hold tile, and dots are empty. route is
// the list of moves from the start, and stays empty unless the road is complete.
struct TraceCase {
  const char* name;
  std::vector<std::string> rows;
  bool complete;
  R route;
};

// In the first row the trace goes right from the start, enters dl by its left side, leaves it
// downwards and reaches the end from above, which gives Right, Down. In the row that leads back,
// dl, ul and ur bring the trace up into the start from below, where it has no road end, so it
// stops there.
TEST(BoardRulesTest, RoadTrace) {
  const TraceCase cases[] = {
      {"turn down onto the end", {"S> dl .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, true, {Dir::Right, Dir::Down}},
      {"straight into an empty cell", {"S> lr .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}},
      {"first step off the board", {"S< lr .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}},
      {"first step onto the empty tile", {"S> .. .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}},
      {"end right beside the start", {"S> E< .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}, true, {Dir::Right}},
      {"end entered from a side it lacks", {"S> E^ .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}},
      {"road tile not facing back", {"S> ud .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}},
      {"hold tiles carry the road",
       {".. .. .. ..", "dr LR DL ..", "UD .. ur E<", "S^ .. .. .."},
       true,
       {Dir::Up, Dir::Up, Dir::Right, Dir::Right, Dir::Down, Dir::Right}},
      {"road leads back into the start", {"S> dl E^ ..", "ur ul .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}},
      {"road runs off the board", {"S> lr lr lr", ".. .. .. E^", ".. .. .. ..", ".. .. .. .."}, false, {}},
  };
  for (const auto& c : cases) {
    TextGrid g(c.rows);
    R route{Dir::Left};  // stale content must not survive
    EXPECT_EQ(BoardRules::TraceRoad(g.grid(), route), c.complete) << c.name;
    EXPECT_EQ(route, c.route) << c.name;
    // The yes-or-no form has to agree with the full trace on every board.
    EXPECT_EQ(BoardRules::IsRoadComplete(g.grid()), c.complete) << c.name;
  }
}

// A board without a start gives (-1, -1), which is no cell, so the trace has to stop before
// looking anything up there.
TEST(BoardRulesTest, NoStartTileNoRoad) {
  TextGrid g({"lr E< .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."});
  EXPECT_EQ(BoardRules::FindStart(g.grid()), (IntVec2{-1, -1}));
  R route;
  EXPECT_FALSE(BoardRules::TraceRoad(g.grid(), route));
}

TEST(BoardRulesTest, MalformedRoadPieceEndsTheTrace) {
  // A road piece joining a side to itself would bounce the trace back and forth for ever.
  Catalogue cat;
  CSVTileInfo loop;
  std::string error;
  // Both road ends are Left, so entering from the left also leads out to the left, straight back
  // to the start.
  ASSERT_TRUE(loop.Load({"7", "bad", "1", "Left", "Left", "0", "x", "x", "0", "0"}, error));
  const CSVTileInfo* cells[2] = {cat.Get(24).get(), &loop};
  // The lookup uses x alone because the board is a single row, and it checks no range, so it
  // relies on the 2 by 1 size to keep positions inside the array.
  BoardRules::Grid g{2, 1, [&](IntVec2 p) { return cells[p.x]; }};
  R route;
  EXPECT_FALSE(BoardRules::TraceRoad(g, route));
  // A step had been taken before the trace failed, and it must not be left in the route.
  EXPECT_TRUE(route.empty());
}

// OtherSide gives the exit for a given entry, and None when the tile has no road on the entry
// side. The trace depends on that None to know where a road stops.
TEST(BoardRulesTest, SideQueries) {
  Catalogue cat;
  const CSVTileInfo& ur = *cat.Get(4);
  EXPECT_EQ(BoardRules::OtherSide(ur, Dir::Up), Dir::Right);
  EXPECT_EQ(BoardRules::OtherSide(ur, Dir::Right), Dir::Up);
  EXPECT_EQ(BoardRules::OtherSide(ur, Dir::Left), Dir::None);
  EXPECT_EQ(BoardRules::OtherSide(ur, Dir::None), Dir::None);
  EXPECT_TRUE(BoardRules::HasSide(ur, Dir::Up));
  EXPECT_FALSE(BoardRules::HasSide(ur, Dir::Down));
  // A start tile has one road end: entering it there leads nowhere.
  EXPECT_EQ(BoardRules::OtherSide(*cat.Get(24), Dir::Right), Dir::None);
  // None is not a side, even for a tile with a single road end.
  EXPECT_FALSE(BoardRules::HasSide(*cat.Get(24), Dir::None));
}

// from is column first and then row, with rows counted downwards, so {1, 0} is the second cell of
// the top row.
struct SlideCase {
  const char* name;
  IntVec2 from;
  Dir d;
  bool legal;
};

TEST(BoardRulesTest, SlideLegality) {
  // Two empty cells, a hold tile beside one, start and end tiles beside the other.
  TextGrid g({"dl lr UD ..", "S> .. ud E<", "lr ul dr ..", "ud lr lr ud"});
  // The empty cells are (1, 1), (3, 0) and (3, 2). A slide needs a free tile at from and an empty
  // neighbour inside the board in direction d. Hold, start and end tiles stay put even with a gap
  // beside them, as (2, 0) and (3, 1) do next to (3, 0).
  const SlideCase cases[] = {
      {"free tile down into the gap", {1, 0}, Dir::Down, true},
      {"free tile up into the gap", {1, 2}, Dir::Up, true},
      {"free tile left into the gap", {2, 1}, Dir::Left, true},
      {"into an occupied cell", {0, 0}, Dir::Right, false},
      {"off the board", {0, 0}, Dir::Left, false},
      {"off the bottom", {3, 3}, Dir::Down, false},
      {"hold tile into the gap", {2, 0}, Dir::Right, false},
      {"start tile into the gap", {0, 1}, Dir::Right, false},
      {"end tile into the gap", {3, 1}, Dir::Up, false},
      {"into the second gap", {3, 3}, Dir::Up, true},
      {"no direction", {1, 0}, Dir::None, false},
      {"from off the board", {-1, 1}, Dir::Right, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BoardRules::CanSlide(g.grid(), c.from, c.d), c.legal) << c.name;

  // The pairs are source and target, ordered by the row of the source and then its column. No pair
  // ends at (3, 0), because its neighbours are a hold tile and the end tile.
  const std::vector<std::pair<IntVec2, IntVec2>> expected{
      {{1, 0}, {1, 1}}, {{2, 1}, {1, 1}}, {{1, 2}, {1, 1}}, {{2, 2}, {3, 2}}, {{3, 3}, {3, 2}}};
  const auto moves = BoardRules::LegalSlides(g.grid());
  // Must pass before the loop, which indexes expected by the length of moves.
  ASSERT_EQ(moves.size(), expected.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(moves[i].first, expected[i].first) << i;
    EXPECT_EQ(moves[i].second, expected[i].second) << i;
  }
}

// The two choices follow different rules: piece 100 is refused as the first and accepted as the
// second, so one check can't stand in for the other.
TEST(BoardRulesTest, SwapChoices) {
  Catalogue cat;
  EXPECT_TRUE(BoardRules::CanSwapFirst(*cat.Get(1)));
  EXPECT_FALSE(BoardRules::CanSwapFirst(*cat.Get(11)));
  EXPECT_FALSE(BoardRules::CanSwapFirst(*cat.Get(100)));
  EXPECT_FALSE(BoardRules::CanSwapFirst(*cat.Get(21)));
  EXPECT_TRUE(BoardRules::CanSwapSecond(*cat.Get(100)));
  EXPECT_TRUE(BoardRules::CanSwapSecond(*cat.Get(2)));
  EXPECT_FALSE(BoardRules::CanSwapSecond(*cat.Get(16)));
  EXPECT_FALSE(BoardRules::CanSwapSecond(*cat.Get(34)));
}

}  // namespace
}  // namespace boardtest
