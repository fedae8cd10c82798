#pragma once
// What depends only on the grid: the road trace and the legality of slides and swaps. Engine-
// free functions over a cell accessor, shared by the board, the solver and level generation.
#include <functional>
#include <utility>
#include <vector>

#include "rules/CSVTileInfo.h"
#include "rules/GameValue.h"

namespace firelane::BoardRules {

using engine::IntVec2;
using Direction = GameValue::Direction;

// A board as the rules see it: its size and the catalogue entry in each cell (never null for a
// cell on the board).
struct Grid {
  int countX = 0;
  int countY = 0;
  std::function<const CSVTileInfo*(IntVec2)> cellAt;

  bool OnBoard(IntVec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < countX && p.y < countY; }
  // The entry at p, or null off the board.
  const CSVTileInfo* At(IntVec2 p) const { return OnBoard(p) ? cellAt(p) : nullptr; }
  bool IsEmpty(IntVec2 p) const;
};

bool IsEmpty(const CSVTileInfo& t);
// The side is one of the entry's two road ends.
bool HasSide(const CSVTileInfo& t, Direction side);
// The other road end of a tile entered through `side`; None when it has no such side.
Direction OtherSide(const CSVTileInfo& t, Direction side);

// The first start tile in reading order (rows from the top, cells from the left), or (-1, -1).
IntVec2 FindStart(const Grid& g);

// Follows the road from the start tile at `start`, leaving it by `startDirection`. True when it
// reaches an end tile; `route` then holds one direction per step, the step onto the end tile
// included. On failure `route` is empty.
bool TraceRoad(const Grid& g, IntVec2 start, Direction startDirection, std::vector<Direction>& route);
// The same from the board's first start tile.
bool TraceRoad(const Grid& g, std::vector<Direction>& route);
bool IsRoadComplete(const Grid& g);

// The tile at `from` may slide one cell towards d: it is a free (not hold) tile and the target
// lies on the board and is empty.
bool CanSlide(const Grid& g, IntVec2 from, Direction d);
// Every legal slide of the board, in reading order of the moving tile and direction order.
std::vector<std::pair<IntVec2, IntVec2>> LegalSlides(const Grid& g);

// Swap choices: the first tile must be a free, non-empty tile; the second any tile that is not
// hold, an empty one included.
bool CanSwapFirst(const CSVTileInfo& t);
bool CanSwapSecond(const CSVTileInfo& t);

}  // namespace firelane::BoardRules
