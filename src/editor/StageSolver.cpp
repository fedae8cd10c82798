/*
 * Searches breadth first for the fewest slides that give a complete road, and a complete road over
 * all the stars. Solve packs the movable cells into a key, keeps each distinct position once in a
 * PositionSet, and uses the insertion index both as queue order and as the link back to the parent
 * position. Search holds the unpacked tiles that the board rules read, so they must match the key
 * being expanded. StarsOnRoad counts the stars for a single board without searching.
 */
#include "editor/StageSolver.h"

#include <array>
#include <cstdint>

namespace firelane {
namespace {

using engine::IntVec2;
using Direction = GameValue::Direction;

constexpr int MaxCells = 64;
constexpr int BitsPerCell = 4;
constexpr int MaxCodes = 1 << BitsPerCell;
using Key = std::array<uint64_t, MaxCells * BitsPerCell / 64>;

// Sixteen codes share a word: place 18 lies in word 1, bits 8 to 11.
int CodeAt(const Key& k, int i) { return static_cast<int>((k[static_cast<size_t>(i >> 4)] >> ((i & 15) * 4)) & 15u); }
// The code must be 0 to 15; it is not masked, so a larger one would spill into the next place.
void SetCode(Key& k, int i, int code) {
  uint64_t& w = k[static_cast<size_t>(i >> 4)];
  const int shift = (i & 15) * 4;
  w = (w & ~(uint64_t{15} << shift)) | (static_cast<uint64_t>(code) << shift);
}

uint64_t HashOf(const Key& k) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint64_t w : k) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
  }
  // Slots are chosen by the low bits, so the high bits are folded into them.
  return h ^ (h >> 31);
}

// Positions by index, with an open-addressing index for lookup by key.
class PositionSet {
 public:
  // The slot count is used as a bit mask and must stay a power of two; Grow keeps it so by
  // doubling.
  PositionSet() : m_slots(1u << 12, Empty) {}
  // The index of k, adding it when new; `added` tells which.
  uint32_t Insert(const Key& k, bool& added) {
    // At most half the slots are filled, so each probe ends at an Empty one. The first 4096 slots
    // grow on the call made with 2048 keys stored.
    if ((keys.size() + 1) * 2 > m_slots.size()) Grow();
    size_t s = HashOf(k) & (m_slots.size() - 1);
    while (m_slots[s] != Empty) {
      if (keys[m_slots[s]] == k) {
        added = false;
        return m_slots[s];
      }
      s = (s + 1) & (m_slots.size() - 1);
    }
    m_slots[s] = static_cast<uint32_t>(keys.size());
    keys.push_back(k);
    added = true;
    return m_slots[s];
  }
  // Kept in insertion order and never removed: an index stays good, but a reference may dangle
  // after an Insert.
  std::vector<Key> keys;

 private:
  static constexpr uint32_t Empty = UINT32_MAX;
  void Grow() {
    std::vector<uint32_t> slots(m_slots.size() * 2, Empty);
    for (uint32_t i = 0; i < keys.size(); ++i) {
      // Stored keys are already distinct, so a free slot is enough and no keys are compared.
      size_t s = HashOf(keys[i]) & (slots.size() - 1);
      while (slots[s] != Empty) s = (s + 1) & (slots.size() - 1);
      slots[s] = i;
    }
    m_slots.swap(slots);
  }
  std::vector<uint32_t> m_slots;
};

// The quiz split into fixed cells and the cells whose content can change, with the working
// grid the rules read.
struct Search {
  int n = 0;
  IntVec2 start;
  Direction startDirection = Direction::None;
  int totalStars = 0;
  std::array<const CSVTileInfo*, MaxCells> tiles{};
  std::array<bool, MaxCells> stars{};
  std::array<int, MaxCells> movableIdx{};  // cell -> place in the key, -1 for hold tiles
  std::vector<int> movable;                // place in the key -> cell
  std::vector<std::pair<const CSVTileInfo*, bool>> codes;
  BoardRules::Grid grid;
  std::vector<Direction> route;

  int Cell(IntVec2 p) const { return p.y * n + p.x; }
  IntVec2 Pos(int c) const { return {c % n, c / n}; }

  // Rewrites the movable cells only; hold tiles keep what Solve stored during setup.
  void Decode(const Key& k) {
    for (size_t i = 0; i < movable.size(); ++i) {
      const auto& [tile, star] = codes[static_cast<size_t>(CodeAt(k, static_cast<int>(i)))];
      tiles[static_cast<size_t>(movable[i])] = tile;
      stars[static_cast<size_t>(movable[i])] = star;
    }
  }
  // Stars on the complete road of the working grid, or -1.
  int RoadStars() {
    if (!BoardRules::TraceRoad(grid, start, startDirection, route)) return -1;
    int count = 0;
    IntVec2 p = start;
    for (Direction d : route) {
      p = p + GameValue::Diff(d);
      if (stars[static_cast<size_t>(Cell(p))]) ++count;
    }
    return count;
  }
};

}  // namespace

int StageSolver::StarsOnRoad(const EditorBoard& board) {
  std::vector<Direction> route;
  const BoardRules::Grid g = board.grid();
  if (!BoardRules::TraceRoad(g, route)) return -1;
  IntVec2 p = BoardRules::FindStart(g);
  int count = 0;
  for (Direction d : route) {
    p = p + GameValue::Diff(d);
    if (board.At(p).star) ++count;
  }
  return count;
}

SolveResult StageSolver::Solve(const EditorBoard& quiz, const SolverLimits& limits) {
  SolveResult r;
  Search s;
  s.n = quiz.size();
  if (s.n <= 0 || s.n * s.n > MaxCells) return r;
  // The callback reads s.tiles when called, so a Decode or a swap shows in the grid at once.
  s.grid = {s.n, s.n, [&s](IntVec2 p) { return s.tiles[static_cast<size_t>(s.Cell(p))]; }};
  Key init{};
  for (int c = 0; c < s.n * s.n; ++c) {
    const EditorCell& cell = quiz.At(s.Pos(c));
    if (!cell.tile) return r;
    s.tiles[static_cast<size_t>(c)] = cell.tile.get();
    s.stars[static_cast<size_t>(c)] = cell.star;
    if (cell.star) ++s.totalStars;
    s.movableIdx[static_cast<size_t>(c)] = -1;
    if (cell.tile->isHold()) continue;
    // Cells with the same tile pointer and star flag share a code, so positions that differ only
    // by exchanging such cells count as one.
    size_t code = 0;
    while (code < s.codes.size() && s.codes[code] != std::pair{cell.tile.get(), cell.star}) ++code;
    if (code == s.codes.size()) {
      // A seventeenth distinct pair would not fit in four bits, so the quiz is given up while
      // valid is still unset.
      if (code == MaxCodes) return r;
      s.codes.push_back({cell.tile.get(), cell.star});
    }
    s.movableIdx[static_cast<size_t>(c)] = static_cast<int>(s.movable.size());
    SetCode(init, static_cast<int>(s.movable.size()), static_cast<int>(code));
    s.movable.push_back(c);
  }
  // Needs the filled tiles; start and direction are read once and serve RoadStars for every
  // position.
  s.start = BoardRules::FindStart(s.grid);
  if (s.start.x < 0) return r;
  s.startDirection = s.grid.At(s.start)->inDirection();
  r.valid = true;

  PositionSet set;
  std::vector<uint32_t> parent;
  std::vector<uint8_t> ended;  // the road is complete there: play is over
  bool added = false;
  set.Insert(init, added);
  // UINT32_MAX marks the root, where the walk back in finish stops.
  parent.push_back(UINT32_MAX);
  const int initStars = s.RoadStars();
  ended.push_back(initStars >= 0);
  if (initStars >= 0) {
    r.parAnyRoad = 0;
    r.anyRoadStars = initStars;
    if (initStars == s.totalStars) r.parThreeStars = 0;
  }

  auto finish = [&](uint32_t goal) {
    r.states = set.keys.size();
    // Without a three-star result only the state count is filled in, which is why the other exits
    // can pass 0 as the goal.
    if (r.parThreeStars < 0) return;
    // Walk back from the goal; each step's `from` is the cell that became empty.
    for (uint32_t i = goal; parent[i] != UINT32_MAX; i = parent[i]) {
      const Key& a = set.keys[parent[i]];
      const Key& b = set.keys[i];
      // A slide swaps an empty tile with a non-empty one, so parent and child differ in exactly
      // two places.
      IntVec2 from{-1, -1}, to{-1, -1};
      for (size_t m = 0; m < s.movable.size(); ++m) {
        const int ca = CodeAt(a, static_cast<int>(m)), cb = CodeAt(b, static_cast<int>(m));
        if (ca == cb) continue;
        if (BoardRules::IsEmpty(*s.codes[static_cast<size_t>(cb)].first)) from = s.Pos(s.movable[m]);
        else to = s.Pos(s.movable[m]);
      }
      r.threeStarSlides.insert(r.threeStarSlides.begin(), {from, to});
    }
  };
  if (r.parThreeStars == 0) {
    finish(0);
    return r;
  }

  // Indices from layerBegin up to layerEnd are the positions at this depth; new ones are appended
  // behind them. If the root yields three, the next layer is 1 to 4, end excluded.
  size_t layerBegin = 0, layerEnd = 1;
  int depth = 0;
  std::vector<int> empties;
  while (layerBegin < layerEnd) {
    if (depth >= limits.maxDepth) {
      r.depthSearched = depth;
      finish(0);
      return r;
    }
    for (size_t i = layerBegin; i < layerEnd; ++i) {
      if (ended[i]) continue;
      // A copy, because Insert may reallocate keys while this position is still being expanded.
      const Key key = set.keys[i];
      s.Decode(key);
      empties.clear();
      for (int c : s.movable)
        if (BoardRules::IsEmpty(*s.tiles[static_cast<size_t>(c)])) empties.push_back(c);
      for (int e : empties)
        for (int d = 0; d < static_cast<int>(Direction::Max); ++d) {
          const auto dir = static_cast<Direction>(d);
          const IntVec2 to = s.Pos(e);
          // Moves are sought from the empty cell backwards: for an empty cell (1, 1) and a step of
          // (1, 0), the sliding tile is at (0, 1).
          const IntVec2 from = to - GameValue::Diff(dir);
          const CSVTileInfo* t = s.grid.At(from);
          // Sliding an empty tile changes nothing, so it is no move.
          if (!t || BoardRules::IsEmpty(*t) || !BoardRules::CanSlide(s.grid, from, dir)) continue;
          const auto fc = static_cast<size_t>(s.Cell(from)), tc = static_cast<size_t>(e);
          Key next = key;
          // Both cells must be movable, since the -1 of a hold tile is no place in the key.
          const int fm = s.movableIdx[fc], tm = s.movableIdx[tc];
          const int code = CodeAt(next, fm);
          SetCode(next, fm, CodeAt(next, tm));
          SetCode(next, tm, code);
          const uint32_t idx = set.Insert(next, added);
          // A known position was reached in as few slides or fewer, so its first parent stays.
          if (!added) continue;
          // parent and ended each get one entry per added key, to stay aligned with the indices in
          // set.
          parent.push_back(static_cast<uint32_t>(i));
          // The slide is tried on the working grid and undone right after the road test, so the
          // next slide starts from the decoded position.
          std::swap(s.tiles[fc], s.tiles[tc]);
          std::swap(s.stars[fc], s.stars[tc]);
          const int roadStars = s.RoadStars();
          std::swap(s.tiles[fc], s.tiles[tc]);
          std::swap(s.stars[fc], s.stars[tc]);
          ended.push_back(roadStars >= 0);
          if (roadStars < 0) continue;
          if (r.parAnyRoad < 0) r.parAnyRoad = depth + 1;
          // Among roads of the shortest length the highest star count wins; this runs before the
          // three-star exit so that road counts too.
          if (r.parAnyRoad == depth + 1 && roadStars > r.anyRoadStars) r.anyRoadStars = roadStars;
          if (roadStars == s.totalStars) {
            r.parThreeStars = depth + 1;
            r.depthSearched = depth + 1;
            finish(idx);
            return r;
          }
        }
      // Tested after a whole position is expanded, so the set can pass the limit by that
      // position's new slides. The next layer is incomplete, hence the current depth is reported.
      if (set.keys.size() > limits.maxStates) {
        r.depthSearched = depth;
        finish(0);
        return r;
      }
    }
    layerBegin = layerEnd;
    layerEnd = set.keys.size();
    ++depth;
  }
  r.exhausted = true;
  r.depthSearched = depth;
  finish(0);
  return r;
}

}  // namespace firelane
