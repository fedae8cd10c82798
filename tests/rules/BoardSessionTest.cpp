// The session: moves through the rules, their record and undo, restart, the swap's choices, the
// step from a drag to a move, and the events the board plays.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/BoardSession.h"

namespace boardtest {
namespace {

using Kind = BoardSession::Event::Kind;

// The hook is set in the constructor, so the Loaded event of the first Load is caught too. It
// captures this, so a copy of the struct would still write into the original's list.
struct Recorded : BoardSession {
  Recorded() {
    onEvent = [this](const Event& e) { events.push_back(e.kind); };
  }
  std::vector<Kind> events;
};

TEST(BoardSession, PlaysRecordsAndTakesBackMovesAndTellsWhatHappened) {
  Recorded s;
  const BoardState quiz = StateOf({"S> lr* .. E<", "ud .. lr ..", ".. .. .. ..", ".. .. .. UD"});
  s.Load(quiz);
  EXPECT_EQ(s.events, (std::vector<Kind>{Kind::Loaded}));
  // The UD at (3, 3) has an empty cell above it, so the refusal comes from the tile being held and
  // not from a blocked target.
  EXPECT_FALSE(s.Play(Move::Slide({3, 3}, {3, 2}))) << "a held tile is refused";
  EXPECT_FALSE(s.Play(Move::Slide({0, 1}, {0, 0}))) << "onto the start tile";
  EXPECT_TRUE(s.moves().empty());
  // This slide clears the way by moving ud into the gap at (1, 1); the next lifts lr from (2, 1)
  // to (2, 0). Row 0 then reads S> lr lr E<, which joins start and end over the one starred tile,
  // hence a star value of 1.
  ASSERT_TRUE(s.Play(Move::Slide({0, 1}, {1, 1})));
  ASSERT_TRUE(s.Play(Move::Slide({2, 1}, {2, 0})));
  EXPECT_TRUE(s.solved());
  EXPECT_EQ(s.status().starValue, 1);
  EXPECT_EQ(s.events, (std::vector<Kind>{Kind::Loaded, Kind::Slid, Kind::Slid, Kind::Solved}));
  // With false as the second argument the swap changes the board but adds no move. The list stays
  // at two, and its last entry is still the slide from (2, 1).
  ASSERT_TRUE(s.Play(Move::Swap({1, 1}, {2, 2}), false)) << "unrecorded";
  ASSERT_EQ(s.moves().size(), 2u);
  EXPECT_EQ(s.moves()[1].from, (IntVec2{2, 1}));

  const auto undone = s.Undo();
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->to, (IntVec2{2, 0}));
  EXPECT_FALSE(s.solved()) << "the status follows the undo";
  EXPECT_EQ(s.events.back(), Kind::Undone);
  ASSERT_TRUE(s.Undo());
  EXPECT_FALSE(s.Undo()) << "nothing left to take back";
  EXPECT_TRUE(s.state() == quiz) << "an undo restores the whole position, the unrecorded swap included";

  // Restart has three things to clear here: a moved tile, a recorded move and an open swap
  // selection.
  s.Play(Move::Slide({0, 1}, {1, 1}));
  s.ShowSwap();
  s.Restart();
  EXPECT_TRUE(s.state() == quiz);
  EXPECT_TRUE(s.moves().empty());
  EXPECT_EQ(s.swapState(), BoardSession::SwapState::None);
}

TEST(BoardSession, TheSwapTakesAFreeTileAndThenAnyCellNotHeld) {
  BoardSession s;
  s.Load(StateOf({"S> ud .. E<", "lr UD .. ..", ".. .. .. ..", ".. .. .. .."}));
  EXPECT_FALSE(s.SelectSwapA({1, 0})) << "not in swap selection";
  s.ShowSwap();
  EXPECT_FALSE(s.SelectSwapA({2, 0})) << "an empty cell first";
  EXPECT_FALSE(s.SelectSwapA({1, 1})) << "a held tile";
  ASSERT_TRUE(s.SelectSwapA({1, 0}));
  EXPECT_EQ(s.swapState(), BoardSession::SwapState::SelectB);
  // A refused second pick leaves the session in SelectB with its first tile kept, which is why the
  // pick of (0, 1) below still succeeds.
  EXPECT_FALSE(s.SelectSwapB({1, 0})) << "the same tile";
  EXPECT_FALSE(s.SelectSwapB({3, 0})) << "the end tile is held";
  ASSERT_TRUE(s.SelectSwapB({0, 1}));
  EXPECT_EQ(s.swapState(), BoardSession::SwapState::None);
  EXPECT_EQ(s.swapSelectedPos(), (IntVec2{-1, -1}));
  // Key 1 is the free ud tile that began at (1, 0), so finding it at (0, 1) shows the swap was
  // carried out by the second pick itself.
  EXPECT_EQ(s.state().At({0, 1}).key, 1);
  ASSERT_EQ(s.moves().size(), 1u) << "a swap is recorded, so undo takes it back";
  s.Undo();
  EXPECT_EQ(s.state().At({1, 0}).key, 1);
}

// The displacement has y growing upwards, while board rows count downwards: a positive dy means
// Up, which leads to the cell with the smaller y.
struct DragCase {
  const char* name;
  IntVec2 cell;
  float dx, dy;
  Dir direction;
  bool follows, slides;
};

TEST(BoardSession, TheDragStep) {
  BoardSession s;
  // The gap at (1, 1): the tile below it is free, the one to its left held.
  s.Load(StateOf({"S> lr ud E<", "LR .. ud ..", "lr ud ud ..", "ud ud ud ud"}));
  // The longer axis gives the direction, and a tie counts as horizontal, so (-30, 30) goes Left.
  // With a range of 50, a drag of 40 towards the gap follows the finger, while exactly 50 already
  // slides and no longer follows.
  const DragCase cases[] = {
      {"a tie goes across", {1, 2}, -30, 30, Dir::Left, false, false},
      {"short, towards the gap", {1, 2}, 10, 40, Dir::Up, true, false},
      {"far enough to slide", {1, 2}, 0, 50, Dir::Up, false, true},
      {"down, away from the gap", {1, 2}, 10, -40, Dir::Down, false, false},
      {"no displacement", {1, 2}, 0, 0, Dir::None, false, false},
      {"a held tile never follows", {0, 1}, 30, 0, Dir::Right, false, false},
      {"a held tile still asks, to be refused", {0, 1}, 60, 0, Dir::Right, false, true},
  };
  for (const auto& c : cases) {
    const auto step = s.Drag(c.cell, c.dx, c.dy, 50);
    EXPECT_EQ(step.direction, c.direction) << c.name;
    EXPECT_EQ(step.follows, c.follows) << c.name;
    EXPECT_EQ(step.slides, c.slides) << c.name;
    if (c.direction != Dir::None) {
      EXPECT_EQ(step.move.to, c.cell + GameValue::Diff(c.direction)) << c.name;
    }
  }
  // The held tile is tried while the gap at (1, 1) is still open. After the next line fills the
  // gap, an occupied target would be reason enough to refuse it.
  EXPECT_FALSE(s.Play(s.Drag({0, 1}, 60, 0, 50).move)) << "the held tile's slide is refused";
  EXPECT_TRUE(s.Play(s.Drag({1, 2}, 0, 50, 50).move));
}

}  // namespace
}  // namespace boardtest
