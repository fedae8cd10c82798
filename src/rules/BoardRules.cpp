#include "rules/BoardRules.h"

namespace firelane {

using engine::IntVec2;
using Direction = GameValue::Direction;
using TileType = GameValue::TileType;

std::vector<IntVec2> RoadStatus::Road() const {
  std::vector<IntVec2> out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(Cell(i));
  return out;
}

std::vector<Direction> RoadStatus::Route() const {
  std::vector<Direction> out;
  if (!solved) return out;
  for (int i = 1; i < length; ++i) {
    const IntVec2 step = Cell(i) - Cell(i - 1);
    for (int d = 0; d < static_cast<int>(Direction::Max); ++d)
      if (GameValue::DirectionDiff[static_cast<size_t>(d)] == step) out.push_back(static_cast<Direction>(d));
  }
  return out;
}

namespace BoardRules {

RoadStatus Status(const BoardState& s) {
  const IntVec2 start = s.start();
  if (start.x < 0) {
    RoadStatus r;
    r.size = s.size();
    return r;
  }
  return Status(s, s.Index(start));
}

RoadStatus Status(const BoardState& s, int start) {
  RoadStatus r;
  const int n = s.size();
  r.size = n;
  r.cells[0] = static_cast<uint8_t>(start);
  r.length = 1;
  IntVec2 pos = s.Pos(start);
  Direction d = s.At(start).inDirection();
  // A road cannot visit a cell twice, so a longer walk means a malformed catalogue entry.
  for (int step = 0; step < n * n && d != Direction::None; ++step) {
    const IntVec2 next = pos + GameValue::Diff(d);
    if (!s.OnBoard(next)) break;
    const BoardCell& c = s.At(next);
    const Direction back = GameValue::Opposite(d);
    if (c.isEmpty() || !c.HasSide(back)) break;
    r.cells[static_cast<size_t>(r.length++)] = static_cast<uint8_t>(s.Index(next));
    if (c.type() == TileType::End) {
      r.solved = true;
      break;
    }
    d = c.OtherSide(back);
    pos = next;
  }
  if (!r.solved) return r;
  // The truck drives every cell between the start and the building, and collects their stars.
  for (int i = 1; i + 1 < r.length; ++i) {
    const uint8_t star = s.At(r.cells[static_cast<size_t>(i)]).star;
    if (star == 0) continue;
    ++r.stars;
    if (star <= GameValue::StageStarValue.size()) r.starValue |= GameValue::StageStarValue[star - 1u];
  }
  return r;
}

std::vector<std::pair<IntVec2, IntVec2>> LegalSlides(const BoardState& s) {
  std::vector<std::pair<IntVec2, IntVec2>> out;
  for (int y = 0; y < s.size(); ++y)
    for (int x = 0; x < s.size(); ++x) {
      // Sliding an empty tile into an empty cell changes nothing, so it is no move.
      if (s.At({x, y}).isEmpty()) continue;
      for (IntVec2 d : GameValue::DirectionDiff)
        if (Check(s, Move::Slide({x, y}, IntVec2{x, y} + d)) == Refusal::None) out.push_back({{x, y}, IntVec2{x, y} + d});
    }
  return out;
}

}  // namespace BoardRules
}  // namespace firelane
