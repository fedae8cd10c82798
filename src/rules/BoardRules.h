#pragma once
// The rules of the puzzle over a board state: which moves are legal and what they do (Apply), and
// what a position is worth (Status: the road from the start tile, whether it reaches the end,
// and the stars it collects). The board, the session, the map tool, the solver and the level
// generator all go through these.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/BoardState.h"

namespace firelane {

struct Move {
  enum class Kind : uint8_t { Slide, Swap, Put };
  Kind kind = Kind::Slide;
  engine::IntVec2 from, to;
  BoardCell cell;  // Put: the new content of `to`

  static Move Slide(engine::IntVec2 from, engine::IntVec2 to) { return {Kind::Slide, from, to, {}}; }
  static Move Swap(engine::IntVec2 a, engine::IntVec2 b) { return {Kind::Swap, a, b, {}}; }
  static Move Put(engine::IntVec2 at, const BoardCell& cell) { return {Kind::Put, at, at, cell}; }
};

// The road from the start tile as far as it joins, and what it is worth.
struct RoadStatus {
  bool solved = false;  // the road reaches an end tile
  int size = 0;         // the board's side, for the cells' positions
  int length = 0;       // road cells, the start first and the end last when reached
  std::array<uint8_t, BoardState::MaxSize * BoardState::MaxSize> cells{};
  int32_t starValue = 0;  // when solved: the bits of the stars on the road (GameValue::StageStarValue)
  int stars = 0;          // when solved: the cells with a star on the road

  engine::IntVec2 Cell(int i) const { return {cells[static_cast<size_t>(i)] % size, cells[static_cast<size_t>(i)] / size}; }
  std::vector<engine::IntVec2> Road() const;
  // When solved: one direction per step from the start tile, the step onto the end tile included.
  std::vector<GameValue::Direction> Route() const;
};

namespace BoardRules {

enum class Refusal { None, OffBoard, Held, TargetNotEmpty, SameCell };

// Why Apply would refuse the move; None when it is legal. A slide takes any tile but a held one
// into an empty cell; a swap exchanges two cells neither of which is held; a put replaces a cell.
// Adjacency is the caller's: the player's step and the shuffle only ask for neighbours.
// Inline, as the searches ask in their inner loops.
inline Refusal Check(const BoardState& s, const Move& m) {
  if (!s.OnBoard(m.to) || !s.OnBoard(m.from)) return Refusal::OffBoard;
  switch (m.kind) {
    case Move::Kind::Put: return Refusal::None;
    case Move::Kind::Slide:
      if (m.from == m.to) return Refusal::SameCell;
      if (s.At(m.from).isHold()) return Refusal::Held;
      if (!s.At(m.to).isEmpty()) return Refusal::TargetNotEmpty;
      return Refusal::None;
    case Move::Kind::Swap:
      if (m.from == m.to) return Refusal::SameCell;
      if (s.At(m.from).isHold() || s.At(m.to).isHold()) return Refusal::Held;
      return Refusal::None;
  }
  return Refusal::OffBoard;
}
// Performs the move when it is legal; false, and nothing changes, otherwise.
inline bool Apply(BoardState& s, const Move& m) {
  if (Check(s, m) != Refusal::None) return false;
  if (m.kind == Move::Kind::Put) s.Set(m.to, m.cell);
  else s.Exchange(s.Index(m.from), s.Index(m.to));
  return true;
}

RoadStatus Status(const BoardState& s);
// The same from a start tile known to stand at `start` (the searches, whose start never moves).
RoadStatus Status(const BoardState& s, int start);

// Every slide of a tile that is not empty into a neighbouring cell that Apply allows, in reading
// order of the moving tile and then direction order.
std::vector<std::pair<engine::IntVec2, engine::IntVec2>> LegalSlides(const BoardState& s);

// Swap choices: the first tile must be a free, non-empty tile; the second any tile that is not
// hold, an empty one included.
inline bool CanSwapFirst(const BoardCell& c) { return !c.isHold() && !c.isEmpty(); }
inline bool CanSwapSecond(const BoardCell& c) { return !c.isHold(); }

}  // namespace BoardRules
}  // namespace firelane
