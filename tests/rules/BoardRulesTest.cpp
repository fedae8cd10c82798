// The rules on text boards: the road and its stars, which moves the rules allow and what they do.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace boardtest {
namespace {

using R = std::vector<Dir>;

// In the rows, lower-case pairs name the two sides a free tile joins, upper-case pairs are hold
// tiles, and ".." is an empty cell. S and E are start and end, with an arrow for the side their
// road end is on, so "E^" can only be entered from above. A "*" adds a star.
struct TraceCase {
  const char* name;
  std::vector<std::string> rows;
  bool complete;
  // One direction for each step, so a complete road has one entry fewer than roadCells: 3 cells
  // give 2 directions. An incomplete road gives an empty route, although its joined cells are
  // still counted.
  R route;
  int roadCells;  // joined to the start, the start included
};

// A cell counts as joined only if it has a side facing the one the road came from. In the case
// that leads back into the start, the three tiles after it are joined, but "S>" has no side facing
// down, so the trace ends at 4 instead of circling.
TEST(BoardRulesTest, RoadStatus) {
  const TraceCase cases[] = {
      {"turn down onto the end", {"S> dl .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, true, {Dir::Right, Dir::Down}, 3},
      {"straight into an empty cell", {"S> lr .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 2},
      {"first step off the board", {"S< lr .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 1},
      {"first step onto the empty tile", {"S> .. .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 1},
      {"end right beside the start", {"S> E< .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}, true, {Dir::Right}, 2},
      {"end entered from a side it lacks", {"S> E^ .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 1},
      {"road tile not facing back", {"S> ud .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 1},
      {"hold tiles carry the road",
       {".. .. .. ..", "dr LR DL ..", "UD .. ur E<", "S^ .. .. .."},
       true,
       {Dir::Up, Dir::Up, Dir::Right, Dir::Right, Dir::Down, Dir::Right},
       7},
      {"road leads back into the start", {"S> dl E^ ..", "ur ul .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 4},
      {"road runs off the board", {"S> lr lr lr", ".. .. .. E^", ".. .. .. ..", ".. .. .. .."}, false, {}, 4},
      {"no start tile", {"lr E< .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}, false, {}, 0},
  };
  for (const auto& c : cases) {
    const RoadStatus road = BoardRules::Status(StateOf(c.rows));
    EXPECT_EQ(road.solved, c.complete) << c.name;
    EXPECT_EQ(road.Route(), c.route) << c.name;
    EXPECT_EQ(road.length, c.roadCells) << c.name;
  }
}

TEST(BoardRulesTest, TheSolvedRoadCollectsTheStarsBetweenStartAndEnd) {
  // Stars 1..3 in reading order: 1 on the road, 2 off it, 3 on it.
  const BoardState s = StateOf({"S> lr* dl ..", "ud* .. ud ..", ".. .. ur* E<", ".. .. .. .."});
  const RoadStatus road = BoardRules::Status(s);
  ASSERT_TRUE(road.solved);
  // Positions are column first, then row, and both the start and the end cell belong to the list.
  EXPECT_EQ(road.Road(), (std::vector<IntVec2>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}}));
  EXPECT_EQ(road.stars, 2);
  // Star n sets bit n - 1, so stars 1 and 3 give 1 + 4 = 5, and the 2 of the star off the road is
  // missing.
  EXPECT_EQ(road.starValue, 1 | 4);
  // A broken road collects nothing, whatever stars it already joins.
  const RoadStatus broken = BoardRules::Status(StateOf({"S> lr* dl ..", "ud* .. .. ..", ".. .. ur* E<", ".. .. .. .."}));
  EXPECT_FALSE(broken.solved);
  // The start and two tiles are still joined, with star 1 on one of them, yet the value below
  // stays 0 because stars count only on a solved road.
  EXPECT_EQ(broken.length, 3);
  EXPECT_EQ(broken.starValue, 0);
}

TEST(BoardRulesTest, MalformedRoadPieceEndsTheTrace) {
  // A road piece joining a side to itself would bounce the trace back and forth for ever.
  Catalogue cat;
  CSVTileInfo loop;
  std::string error;
  ASSERT_TRUE(loop.Load({"7", "bad", "1", "Left", "Left", "0", "x", "x", "0", "0"}, error));
  BoardState s = StateOf({"S> .. .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."});
  // The tile goes where the start points, so the trace meets it on the first step: it enters from
  // the left and would be sent out to the left again.
  s.Set({1, 0}, BoardCell::Of(loop));
  const RoadStatus road = BoardRules::Status(s);
  EXPECT_FALSE(road.solved);
  EXPECT_TRUE(road.Route().empty());
}

TEST(BoardRulesTest, CellSides) {
  Catalogue cat;
  // Key 4 joins up and right. OtherSide turns the side a road enters by into the side it leaves
  // by, and gives None for a side the tile does not have, which is how a trace knows to stop.
  const BoardCell ur = BoardCell::Of(*cat.Get(4));
  EXPECT_EQ(ur.OtherSide(Dir::Up), Dir::Right);
  EXPECT_EQ(ur.OtherSide(Dir::Right), Dir::Up);
  EXPECT_EQ(ur.OtherSide(Dir::Left), Dir::None);
  EXPECT_EQ(ur.OtherSide(Dir::None), Dir::None);
  EXPECT_TRUE(ur.HasSide(Dir::Up));
  EXPECT_FALSE(ur.HasSide(Dir::Down));
  // A start tile has one road end: entering it there leads nowhere.
  EXPECT_EQ(BoardCell::Of(*cat.Get(24)).OtherSide(Dir::Right), Dir::None);
  // The start's absent second end is None as well, but it must not pass for a side, or a road with
  // no direction would seem to fit.
  EXPECT_FALSE(BoardCell::Of(*cat.Get(24)).HasSide(Dir::None));
}

struct MoveCase {
  const char* name;
  Move move;
  BoardRules::Refusal refusal;
};

TEST(BoardRulesTest, WhatApplyRefusesAndWhatItDoes) {
  // Two empty cells, a hold tile beside one, start and end tiles beside the other.
  const BoardState s = StateOf({"dl lr UD ..", "S> .. ud E<", "lr ul dr ..", "ud lr* lr ud"});
  using F = BoardRules::Refusal;
  // In the three cases of a hold, start or end tile sliding, the target is an empty neighbour, so
  // the kind of tile is the only ground for refusal. The slide from off the board aims at an
  // occupied cell and still reports OffBoard, so the bounds come before the target's content.
  const MoveCase cases[] = {
      {"free tile down into the gap", Move::Slide({1, 0}, {1, 1}), F::None},
      {"free tile left into the gap", Move::Slide({2, 1}, {1, 1}), F::None},
      {"a slide onto its own cell", Move::Slide({1, 1}, {1, 1}), F::SameCell},
      {"into an occupied cell", Move::Slide({0, 0}, {1, 0}), F::TargetNotEmpty},
      {"off the board", Move::Slide({0, 0}, {-1, 0}), F::OffBoard},
      {"from off the board", Move::Slide({-1, 1}, {0, 1}), F::OffBoard},
      {"hold tile into the gap", Move::Slide({2, 0}, {3, 0}), F::Held},
      {"start tile into the gap", Move::Slide({0, 1}, {1, 1}), F::Held},
      {"end tile into the gap", Move::Slide({3, 1}, {3, 0}), F::Held},
      {"swap of two free tiles far apart", Move::Swap({0, 0}, {3, 3}), F::None},
      {"swap with a hold tile", Move::Swap({0, 0}, {2, 0}), F::Held},
      {"swap of a cell with itself", Move::Swap({0, 0}, {0, 0}), F::SameCell},
      {"put off the board", Move::Put({4, 0}, {}), F::OffBoard},
  };
  for (const auto& c : cases) {
    // Each case works on its own copy, so an accepted move does not change the board for the cases
    // after it. Check and Apply are held to the same verdict.
    BoardState after = s;
    EXPECT_EQ(BoardRules::Check(s, c.move), c.refusal) << c.name;
    EXPECT_EQ(BoardRules::Apply(after, c.move), c.refusal == F::None) << c.name;
    if (c.refusal != F::None) {
      EXPECT_TRUE(after == s) << c.name << ": a refused move changes nothing";
    }
  }
  BoardState b = s;
  // The second cell of a swap may be empty, in which case the tile simply moves there, at any
  // distance, and leaves its old cell empty.
  ASSERT_TRUE(BoardRules::Apply(b, Move::Swap({1, 3}, {3, 0})));
  EXPECT_EQ(b.At({3, 0}).key, 2);
  EXPECT_EQ(b.At({3, 0}).star, 1) << "the star travels with its tile";
  EXPECT_TRUE(b.IsEmpty({1, 3}));

  // The order is part of the check: slides are listed by the tile that moves, in reading order.
  // The gap at {3, 0} adds none, since its neighbours are a hold tile and the end, and the start
  // beside {1, 1} is left out for the same reason.
  const std::vector<std::pair<IntVec2, IntVec2>> expected{
      {{1, 0}, {1, 1}}, {{2, 1}, {1, 1}}, {{1, 2}, {1, 1}}, {{2, 2}, {3, 2}}, {{3, 3}, {3, 2}}};
  EXPECT_EQ(BoardRules::LegalSlides(s), expected);
}

TEST(BoardRulesTest, TheStartIsFollowedThroughEdits) {
  BoardState s = StateOf({".. .. .. ..", ".. S> .. ..", ".. .. .. ..", ".. .. .. .."});
  EXPECT_EQ(s.start(), (IntVec2{1, 1}));
  Catalogue cat;
  // This puts a second start on the board. Row 0 is read before row 1, so {3, 0} takes over from
  // {1, 1}.
  ASSERT_TRUE(BoardRules::Apply(s, Move::Put({3, 0}, BoardCell::Of(*cat.Get(21)))));
  EXPECT_EQ(s.start(), (IntVec2{3, 0})) << "the first in reading order";
  // Overwriting the first start must bring back the one still standing at {1, 1}, so the board
  // cannot just forget its start when that cell changes.
  ASSERT_TRUE(BoardRules::Apply(s, Move::Put({3, 0}, BoardCell::Of(*cat.Get(100)))));
  EXPECT_EQ(s.start(), (IntVec2{1, 1}));
  // Put may replace a start tile, which a slide or a swap may not move. With no start left, the
  // position is {-1, -1}, which lies off the board.
  ASSERT_TRUE(BoardRules::Apply(s, Move::Put({1, 1}, BoardCell::Of(*cat.Get(1)))));
  EXPECT_EQ(s.start(), (IntVec2{-1, -1}));
}

// The two picks have different rules: key 100 is refused as the first and accepted as the second,
// so the order in which the cells are chosen matters.
TEST(BoardRulesTest, SwapChoices) {
  Catalogue cat;
  auto cell = [&](int key) { return BoardCell::Of(*cat.Get(key)); };
  EXPECT_TRUE(BoardRules::CanSwapFirst(cell(1)));
  EXPECT_FALSE(BoardRules::CanSwapFirst(cell(11)));
  EXPECT_FALSE(BoardRules::CanSwapFirst(cell(100)));
  EXPECT_FALSE(BoardRules::CanSwapFirst(cell(21)));
  EXPECT_TRUE(BoardRules::CanSwapSecond(cell(100)));
  EXPECT_TRUE(BoardRules::CanSwapSecond(cell(2)));
  EXPECT_FALSE(BoardRules::CanSwapSecond(cell(16)));
  EXPECT_FALSE(BoardRules::CanSwapSecond(cell(34)));
}

}  // namespace
}  // namespace boardtest
