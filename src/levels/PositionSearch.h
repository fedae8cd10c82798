#pragma once
// The position space of a quiz, shared by the solver and the stage analysis: a position is the
// content of the cells that can change, packed four bits a cell, with an index for lookup.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/BoardRules.h"

namespace firelane::search {

using engine::IntVec2;
using Direction = GameValue::Direction;

constexpr int MaxCells = 64;
constexpr int BitsPerCell = 4;
constexpr int MaxCodes = 1 << BitsPerCell;
using Key = std::array<uint64_t, MaxCells * BitsPerCell / 64>;

inline int CodeAt(const Key& k, int i) { return static_cast<int>((k[static_cast<size_t>(i >> 4)] >> ((i & 15) * 4)) & 15u); }
inline void SetCode(Key& k, int i, int code) {
  uint64_t& w = k[static_cast<size_t>(i >> 4)];
  const int shift = (i & 15) * 4;
  w = (w & ~(uint64_t{15} << shift)) | (static_cast<uint64_t>(code) << shift);
}

inline uint64_t HashOf(const Key& k) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint64_t w : k) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
  }
  return h ^ (h >> 31);
}

// Positions by index, with an open-addressing index for lookup by key.
class PositionSet {
 public:
  PositionSet() : m_slots(1u << 12, Empty) {}
  // The index of k, adding it when new; `added` tells which.
  uint32_t Insert(const Key& k, bool& added) {
    if ((keys.size() + 1) * 2 > m_slots.size()) Grow();
    const uint64_t h = HashOf(k);
    size_t s = Tag(h) & (m_slots.size() - 1);
    for (; m_slots[s] != Empty; s = (s + 1) & (m_slots.size() - 1))
      if (Tag(m_slots[s]) == Tag(h) && keys[Index(m_slots[s])] == k) {
        added = false;
        return Index(m_slots[s]);
      }
    const auto i = static_cast<uint32_t>(keys.size());
    m_slots[s] = Slot(h, i);
    keys.push_back(k);
    added = true;
    return i;
  }
  // The index of k, or Missing.
  uint32_t Find(const Key& k) const {
    const uint64_t h = HashOf(k);
    for (size_t s = Tag(h) & (m_slots.size() - 1); m_slots[s] != Empty; s = (s + 1) & (m_slots.size() - 1))
      if (Tag(m_slots[s]) == Tag(h) && keys[Index(m_slots[s])] == k) return Index(m_slots[s]);
    return Missing;
  }
  static constexpr uint32_t Missing = UINT32_MAX;
  std::vector<Key> keys;

 private:
  // A slot keeps the high half of the key's hash beside its index, so most slots that hold
  // another key are passed over without reading that key, and growing reads no key at all
  // (the same half places the slot).
  static constexpr uint64_t Empty = UINT64_MAX;
  static uint64_t Slot(uint64_t hash, uint32_t index) { return (hash & 0xFFFFFFFF00000000ull) | index; }
  static uint32_t Tag(uint64_t v) { return static_cast<uint32_t>(v >> 32); }
  static uint32_t Index(uint64_t slot) { return static_cast<uint32_t>(slot); }
  void Grow() {
    std::vector<uint64_t> slots(m_slots.size() * 2, Empty);
    for (uint64_t slot : m_slots) {
      if (slot == Empty) continue;
      size_t s = Tag(slot) & (slots.size() - 1);
      while (slots[s] != Empty) s = (s + 1) & (slots.size() - 1);
      slots[s] = slot;
    }
    m_slots.swap(slots);
  }
  std::vector<uint64_t> m_slots;
};

// The quiz split into fixed cells and the cells whose content can change, with the working
// position the rules play on.
struct Search {
  int n = 0;
  int start = -1;  // the start tile's cell: it is held, so it never moves
  int totalStars = 0;
  BoardState work;                         // the decoded position
  std::array<int, MaxCells> movableIdx{};  // cell -> place in the key, -1 for hold tiles
  std::vector<int> movable;                // place in the key -> cell
  std::vector<BoardCell> codes;            // code -> the cell content it stands for (a star as 1)
  std::vector<BoardCell> codeCells;        // code -> the first such cell of the quiz, star number and all
  RoadStatus road;  // the status of the last RoadStars

  int Cell(IntVec2 p) const { return p.y * n + p.x; }
  IntVec2 Pos(int c) const { return {c % n, c / n}; }

  void Decode(const Key& k) {
    for (size_t i = 0; i < movable.size(); ++i)
      work.Set(movable[i], codes[static_cast<size_t>(CodeAt(k, static_cast<int>(i)))]);
  }
  // Splits the quiz into fixed and changing cells and packs its position into `init`; false when
  // the board is too large, has a cell without a tile, more kinds of movable tiles than a key
  // can tell apart, or no start tile.
  bool Load(const BoardState& quiz, Key& init) {
    n = quiz.size();
    if (n <= 0 || n * n > MaxCells) return false;
    work = quiz;
    init = Key{};
    for (int c = 0; c < n * n; ++c) {
      const BoardCell& cell = quiz.At(c);
      if (!cell.exists()) return false;
      if (cell.isStar()) ++totalStars;
      movableIdx[static_cast<size_t>(c)] = -1;
      if (cell.isHold()) continue;
      // Stars count alike, so their numbers do not multiply the kinds of content.
      const BoardCell plain = cell.WithStar(cell.isStar() ? 1 : 0);
      size_t code = 0;
      while (code < codes.size() && codes[code] != plain) ++code;
      if (code == codes.size()) {
        if (code == MaxCodes) return false;
        codes.push_back(plain);
        codeCells.push_back(cell);
      }
      movableIdx[static_cast<size_t>(c)] = static_cast<int>(movable.size());
      SetCode(init, static_cast<int>(movable.size()), static_cast<int>(code));
      movable.push_back(c);
    }
    const IntVec2 s = quiz.start();
    if (s.x < 0) return false;
    start = Cell(s);
    return true;
  }
  // The board of the position `k`, its fixed cells taken from `like` (the board loaded), its stars
  // numbered again in reading order.
  BoardState ToBoard(const BoardState& like, const Key& k) const {
    BoardState b = like;
    for (size_t i = 0; i < movable.size(); ++i)
      b.Set(movable[i], codeCells[static_cast<size_t>(CodeAt(k, static_cast<int>(i)))]);
    uint8_t star = 0;
    for (int c = 0; c < n * n; ++c)
      if (b.At(c).isStar()) b.Set(c, b.At(c).WithStar(++star));
    return b;
  }
  // The cells that are empty in the decoded position.
  void Empties(std::vector<int>& out) const {
    out.clear();
    for (int c : movable)
      if (work.At(c).isEmpty()) out.push_back(c);
  }
  // The key after the tile at cell `from` slides into the empty cell `to`.
  Key Slid(const Key& key, int from, int to) const {
    Key next = key;
    const int fm = movableIdx[static_cast<size_t>(from)], tm = movableIdx[static_cast<size_t>(to)];
    const int code = CodeAt(next, fm);
    SetCode(next, fm, CodeAt(next, tm));
    SetCode(next, tm, code);
    return next;
  }
  // Calls f(from, to) for every slide of the decoded position that the rules allow, in the order
  // of the empty cells and then of the directions.
  template <class F>
  void ForEachSlide(std::vector<int>& empties, F&& f) const {
    Empties(empties);
    for (int e : empties)
      for (int d = 0; d < static_cast<int>(Direction::Max); ++d) {
        const IntVec2 from = Pos(e) - GameValue::DirectionDiff[static_cast<size_t>(d)];
        // Sliding an empty tile changes nothing, so it is no move.
        if (!work.OnBoard(from) || work.At(from).isEmpty()) continue;
        if (BoardRules::Check(work, Move::Slide(from, Pos(e))) != BoardRules::Refusal::None) continue;
        f(Cell(from), e);
      }
  }
  // Both road ends of the tile at `cell` meet a tile with the facing side. A road that a slide
  // completes runs through the cell the tile slid into (the rest of it was there before, and
  // was broken), so a tile that fails this completes nothing and needs no trace.
  bool Joins(int cell) const {
    const BoardCell& t = work.At(cell);
    for (Direction side : {t.inDirection(), t.outDirection()}) {
      const IntVec2 p = Pos(cell) + GameValue::Diff(side);
      if (!work.OnBoard(p)) return false;
      const BoardCell& next = work.At(p);
      if (next.isEmpty() || !next.HasSide(GameValue::Opposite(side))) return false;
    }
    return true;
  }
  // Stars on the complete road after the tile of cell a slides into the empty cell b of a
  // position whose road is broken, or -1; the working position is left as it was.
  int RoadStarsAfterSlide(int a, int b) {
    BoardRules::Apply(work, Move::Slide(Pos(a), Pos(b)));
    const int r = Joins(b) ? RoadStars() : -1;
    BoardRules::Apply(work, Move::Slide(Pos(b), Pos(a)));
    return r;
  }
  // Stars on the complete road after the tile of cell a slides into the empty cell b, or -1;
  // the working position is left as it was.
  int RoadStarsSlid(int a, int b) {
    BoardRules::Apply(work, Move::Slide(Pos(a), Pos(b)));
    const int r = RoadStars();
    BoardRules::Apply(work, Move::Slide(Pos(b), Pos(a)));
    return r;
  }
  // Stars on the complete road of the working position, or -1.
  int RoadStars() {
    road = BoardRules::Status(work, start);
    return road.solved ? road.stars : -1;
  }
};

// The two roads run through the same cells in the same order.
inline bool SameRoad(const RoadStatus& a, const RoadStatus& b) {
  if (a.length != b.length) return false;
  for (int i = 0; i < a.length; ++i)
    if (a.cells[static_cast<size_t>(i)] != b.cells[static_cast<size_t>(i)]) return false;
  return true;
}

}  // namespace firelane::search
