/*
 * Judges a board purely through the Grid accessor and keeps no state of its own. TraceRoad walks
 * from tile to tile by matching the side it leaves with the side it enters, and the slide and swap
 * checks look only at the hold flag and at emptiness. Grid::At gives null off the board, so
 * neighbour cells can be probed without a separate bounds check.
 */
#include "rules/BoardRules.h"

namespace firelane::BoardRules {

using TileType = GameValue::TileType;

bool Grid::IsEmpty(IntVec2 p) const {
  const CSVTileInfo* t = At(p);
  return t && BoardRules::IsEmpty(*t);
}

bool IsEmpty(const CSVTileInfo& t) { return t.type() == TileType::Empty; }

bool HasSide(const CSVTileInfo& t, Direction side) {
  return side != Direction::None && (t.inDirection() == side || t.outDirection() == side);
}

Direction OtherSide(const CSVTileInfo& t, Direction side) {
  if (side == Direction::None) return Direction::None;
  if (t.inDirection() == side) return t.outDirection();
  if (t.outDirection() == side) return t.inDirection();
  return Direction::None;
}

IntVec2 FindStart(const Grid& g) {
  for (int y = 0; y < g.countY; ++y)
    for (int x = 0; x < g.countX; ++x)
      if (const CSVTileInfo* t = g.At({x, y}); t && t->type() == TileType::Start) return {x, y};
  return {-1, -1};
}

// Moving right onto a tile means entering by its left side. If its ends are left and up, the walk
// goes on upwards; if it has no left end, the road is broken there.
bool TraceRoad(const Grid& g, IntVec2 start, Direction startDirection, std::vector<Direction>& route) {
  route.clear();
  IntVec2 pos = start;
  Direction d = startDirection;
  // A road cannot visit a cell twice, so a longer walk means a malformed catalogue entry.
  const int maxSteps = g.countX * g.countY;
  for (int step = 0; step < maxSteps && d != Direction::None; ++step) {
    const IntVec2 next = pos + GameValue::Diff(d);
    // Stored before the tile is checked so that the step onto the end tile is included; a failed
    // walk clears the route below.
    route.push_back(d);
    const CSVTileInfo* t = g.At(next);
    const Direction back = GameValue::Opposite(d);
    if (!t || IsEmpty(*t) || !HasSide(*t, back)) break;
    // Tested after the side check, so an end tile reached from a side without a road end does not
    // complete the road.
    if (t->type() == TileType::End) return true;
    d = OtherSide(*t, back);
    pos = next;
  }
  route.clear();
  return false;
}

bool TraceRoad(const Grid& g, std::vector<Direction>& route) {
  const IntVec2 start = FindStart(g);
  if (start.x < 0) {
    route.clear();
    return false;
  }
  // A start tile's in direction is used as the way out of it.
  return TraceRoad(g, start, g.At(start)->inDirection(), route);
}

bool IsRoadComplete(const Grid& g) {
  std::vector<Direction> route;
  return TraceRoad(g, route);
}

bool CanSlide(const Grid& g, IntVec2 from, Direction d) {
  const CSVTileInfo* t = g.At(from);
  if (!t || t->isHold() || d == Direction::None) return false;
  return g.IsEmpty(from + GameValue::Diff(d));
}

std::vector<std::pair<IntVec2, IntVec2>> LegalSlides(const Grid& g) {
  std::vector<std::pair<IntVec2, IntVec2>> out;
  for (int y = 0; y < g.countY; ++y)
    for (int x = 0; x < g.countX; ++x) {
      const CSVTileInfo* t = g.At({x, y});
      // Sliding an empty tile into an empty cell changes nothing, so it is no move.
      if (!t || IsEmpty(*t)) continue;
      for (int d = 0; d < static_cast<int>(Direction::Max); ++d)
        if (CanSlide(g, {x, y}, static_cast<Direction>(d)))
          out.push_back({{x, y}, IntVec2{x, y} + GameValue::DirectionDiff[static_cast<size_t>(d)]});
    }
  return out;
}

bool CanSwapFirst(const CSVTileInfo& t) { return !t.isHold() && !IsEmpty(t); }
bool CanSwapSecond(const CSVTileInfo& t) { return !t.isHold(); }

}  // namespace firelane::BoardRules
