// The board's state: slides onto empty cells, swaps, the move record and undo.
#include <gtest/gtest.h>

#include <memory>

#include "BoardText.h"
#include "rules/BoardState.h"

namespace {

using firelane::BoardState;
using firelane::CSVTileInfo;
using engine::IntVec2;

// A catalogue of the shipped keys' kinds: roads 1..6 (11..16 hold), start 24, end 33, empty 100.
std::shared_ptr<const CSVTileInfo> Tile(int key) {
  // Only the key, the type column and the hold column vary. Key 33 gives type "3" and no hold, and
  // key 12 gives type "1" with hold "1". Each tile gets the sides Up and Down, so these tests
  // can't rely on directions.
  auto t = std::make_shared<CSVTileInfo>();
  const std::string type = key == 100 ? "100" : key == 24 ? "2" : key == 33 ? "3" : "1";
  const std::string hold = key > 10 && key < 20 ? "1" : "0";
  std::string error;
  // EXPECT, not ASSERT: a fatal gtest assertion returns without a value, which a function
  // returning a tile can't do.
  EXPECT_TRUE(t->Load({std::to_string(key), "t", type, "Up", "Down", hold, "s", "h", "0", "1"}, error)) << error;
  return t;
}

// The row count sets both dimensions, so each row must hold as many cells as there are rows; a
// shorter one would be indexed past its end.
BoardState Board(const std::vector<std::string>& rows) {
  const auto cells = testsupport::ParseBoard(rows);
  BoardState b(static_cast<int>(cells.size()), nullptr);
  for (int y = 0; y < b.size(); ++y)
    for (int x = 0; x < b.size(); ++x) {
      const auto& c = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
      b.At({x, y}) = {Tile(c.key), c.star};
    }
  return b;
}

int KeyAt(const BoardState& b, IntVec2 p) { return b.At(p).tile->key(); }

// The three refused moves come first and must leave the board unchanged, so the last case still
// starts from the layout written here. Only that accepted move is recorded.
TEST(BoardState, ASlideNeedsAnEmptyTargetOnTheBoardAndCarriesTheStar) {
  BoardState b = Board({"S> lr* .. E<", "ud .. .. ..", ".. .. .. ..", ".. .. .. UD"});
  struct Case {
    IntVec2 from, to;
    bool swap, moved;
  } cases[] = {
      {{1, 0}, {3, 0}, false, false},   // onto the end tile
      {{1, 0}, {4, 0}, false, false},   // off the board
      {{-1, 0}, {0, 0}, true, false},   // from off the board
      {{1, 0}, {2, 0}, false, true},    // onto the empty cell
  };
  for (const auto& c : cases) {
    const BoardState before = b;
    EXPECT_EQ(b.Move(c.from, c.to, c.swap), c.moved) << c.from.x << "," << c.from.y;
    if (!c.moved) {
      EXPECT_TRUE(b == before);
    }
  }
  EXPECT_EQ(KeyAt(b, {2, 0}), 2);
  EXPECT_TRUE(b.At({2, 0}).star) << "the star travels with its tile";
  EXPECT_TRUE(b.IsEmpty({1, 0}));
  ASSERT_EQ(b.moves().size(), 1u);
  EXPECT_EQ(b.moves()[0].from, (IntVec2{1, 0}));
}

// Traced: lr goes to (2,0), ud trades places with the empty cell (0,3), and the held tile 11
// slides to (2,3) with recording off. Two records remain, so the first Undo returns ud to (0,1),
// the second returns lr to (1,0), and the third finds nothing.
TEST(BoardState, UndoTakesBackTheMovesNewestFirstAndUnrecordedMovesStayPut) {
  BoardState b = Board({"S> lr .. E<", "ud .. .. ..", ".. .. .. ..", ".. .. .. UD"});
  const BoardState start = b;
  ASSERT_TRUE(b.Move({1, 0}, {2, 0}, false));
  ASSERT_TRUE(b.Move({0, 1}, {0, 3}, true));  // a swap of two tiles, whatever they hold
  ASSERT_TRUE(b.Move({3, 3}, {2, 3}, false, false));
  EXPECT_EQ(b.moves().size(), 2u);
  auto last = b.Undo();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->to, (IntVec2{0, 3}));
  EXPECT_EQ(KeyAt(b, {0, 1}), 1);
  ASSERT_TRUE(b.Undo());
  EXPECT_FALSE(b.Undo()) << "nothing left to take back";
  EXPECT_EQ(KeyAt(b, {1, 0}), 2);
  EXPECT_FALSE(b == start) << "the unrecorded move is not taken back";
  EXPECT_EQ(KeyAt(b, {2, 3}), 11);
}

}  // namespace
