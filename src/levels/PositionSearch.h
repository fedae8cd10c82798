#pragma once
// The position space of a quiz, shared by the solver and the stage analysis: a position is the
// content of the cells that can change, packed four bits a cell, with an index for lookup.
#include <array>
#include <bit>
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

// The words are mixed side by side rather than one after another: a lookup waits on the hash.
inline uint64_t HashOf(const Key& k) {
  uint64_t h = (k[0] ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
  h ^= (k[1] ^ 0xC2B2AE3D27D4EB4Full) * 0x94D049BB133111EBull;
  h ^= (k[2] ^ 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull;
  h ^= (k[3] ^ 0x27D4EB2F165667C5ull) * 0xFF51AFD7ED558CCDull;
  h ^= h >> 29;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 32);
}

inline bool SameKey(const Key& a, const Key& b) {
  static_assert(std::tuple_size_v<Key> == 4);
  return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

// Positions by index, with an open-addressing index for lookup by key. The indices follow the
// order of insertion alone, whatever the table's size or hash, so reusing buffers changes no
// search's result. A set takes its buffers from a small per-thread pool and gives them back, as
// a generator makes hundreds of searches a second and fresh pages cost more than the search.
class PositionSet {
 public:
  PositionSet() {
    auto& pool = Pool();
    if (!pool.empty()) {
      Buffers& b = pool.back();
      keys.swap(b.keys);
      m_slots.swap(b.slots);
      m_spare.swap(b.spare);
      pool.pop_back();
    }
    keys.clear();
    m_slots.assign(InitialSlots, Empty);
  }
  ~PositionSet() {
    auto& pool = Pool();
    // A search of millions of positions keeps its memory to itself rather than pinning it.
    if (pool.size() >= PoolSize || keys.capacity() > KeepAtMost) return;
    pool.push_back({});
    pool.back().keys.swap(keys);
    pool.back().slots.swap(m_slots);
    pool.back().spare.swap(m_spare);
  }
  PositionSet(const PositionSet&) = delete;
  PositionSet& operator=(const PositionSet&) = delete;

  // The index of k, adding it when new; `added` tells which. Calls that cannot throw cost the
  // page nothing, where a call that might goes through a script trampoline; a search with no
  // memory left has nowhere to go anyway.
  uint32_t Insert(const Key& k, bool& added) noexcept {
    if ((keys.size() + 1) * 2 > m_slots.size()) Grow();
    const uint64_t h = HashOf(k);
    const size_t mask = m_slots.size() - 1;
    size_t s = Tag(h) & mask;
    for (; m_slots[s] != Empty; s = (s + 1) & mask)
      if (Tag(m_slots[s]) == Tag(h) && SameKey(keys[Index(m_slots[s])], k)) {
        added = false;
        return Index(m_slots[s]);
      }
    const auto i = static_cast<uint32_t>(keys.size());
    m_slots[s] = Slot(h, i);
    keys.push_back(k);
    added = true;
    return i;
  }
  // Brings k's first slot towards the cache, ahead of its Insert or Find.
  void Prefetch(const Key& k) const noexcept { __builtin_prefetch(&m_slots[Tag(HashOf(k)) & (m_slots.size() - 1)]); }
  // The index of k, or Missing.
  uint32_t Find(const Key& k) const noexcept {
    const uint64_t h = HashOf(k);
    const size_t mask = m_slots.size() - 1;
    for (size_t s = Tag(h) & mask; m_slots[s] != Empty; s = (s + 1) & mask)
      if (Tag(m_slots[s]) == Tag(h) && SameKey(keys[Index(m_slots[s])], k)) return Index(m_slots[s]);
    return Missing;
  }
  static constexpr uint32_t Missing = UINT32_MAX;
  std::vector<Key> keys;

 private:
  // A slot keeps the high half of the key's hash beside its index, so most slots that hold
  // another key are passed over without reading that key, and growing reads no key at all
  // (the same half places the slot).
  static constexpr uint64_t Empty = UINT64_MAX;
  static constexpr size_t InitialSlots = size_t{1} << 12;
  static constexpr size_t PoolSize = 4;
  static constexpr size_t KeepAtMost = size_t{1} << 20;
  static uint64_t Slot(uint64_t hash, uint32_t index) { return (hash & 0xFFFFFFFF00000000ull) | index; }
  static uint32_t Tag(uint64_t v) { return static_cast<uint32_t>(v >> 32); }
  static uint32_t Index(uint64_t slot) { return static_cast<uint32_t>(slot); }
  void Grow() noexcept {
    m_spare.assign(m_slots.size() * 2, Empty);
    const size_t mask = m_spare.size() - 1;
    for (uint64_t slot : m_slots) {
      if (slot == Empty) continue;
      size_t s = Tag(slot) & mask;
      while (m_spare[s] != Empty) s = (s + 1) & mask;
      m_spare[s] = slot;
    }
    m_slots.swap(m_spare);
  }
  struct Buffers {
    std::vector<Key> keys;
    std::vector<uint64_t> slots, spare;
  };
  static std::vector<Buffers>& Pool() {
    thread_local std::vector<Buffers> pool;
    return pool;
  }
  std::vector<uint64_t> m_slots, m_spare;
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
  RoadStatus road;  // the status of the last RoadStars or Trace
  uint64_t roadCells = 0;  // the cells of that road, a bit each

  // What the road trace reads of a cell's content, so that it can follow a key without
  // decoding it into the working position.
  struct Piece {
    int8_t in = -1, out = -1;
    bool empty = false, end = false;
    uint8_t star = 0;
  };
  std::array<Piece, MaxCells> fixedPiece{};        // cell -> its content, for hold tiles
  std::array<Piece, MaxCodes> codePiece{};         // code -> its content
  std::array<std::array<int8_t, 4>, MaxCells> next{};  // cell, direction -> the neighbour, -1 off the board
  int emptyCode = -1;  // the code of the empty tile when there is one kind of it, else -1
  Key inKey{};         // the low bit of each nibble that stands for a movable cell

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
    auto piece = [](const BoardCell& c) {
      return Piece{c.in, c.out, c.isEmpty(), c.type() == GameValue::TileType::End, c.star};
    };
    emptyCode = -1;
    int emptyKinds = 0;
    for (size_t code = 0; code < codes.size(); ++code) {
      codePiece[code] = piece(codes[code]);
      if (codePiece[code].empty && ++emptyKinds == 1) emptyCode = static_cast<int>(code);
    }
    if (emptyKinds != 1) emptyCode = -1;
    inKey = {};
    for (size_t m = 0; m < movable.size(); ++m) inKey[m / 16] |= uint64_t{1} << (m % 16 * 4);
    for (int c = 0; c < n * n; ++c) {
      fixedPiece[static_cast<size_t>(c)] = piece(quiz.At(c));
      for (int d = 0; d < 4; ++d) {
        const IntVec2 p = Pos(c) + GameValue::DirectionDiff[static_cast<size_t>(d)];
        next[static_cast<size_t>(c)][static_cast<size_t>(d)] = static_cast<int8_t>(quiz.OnBoard(p) ? Cell(p) : -1);
      }
    }
    return true;
  }
  const Piece& PieceAt(const Key& k, int cell) const noexcept {
    const int m = movableIdx[static_cast<size_t>(cell)];
    return m < 0 ? fixedPiece[static_cast<size_t>(cell)] : codePiece[static_cast<size_t>(CodeAt(k, m))];
  }
  // The road of position `k` followed from the start exactly as the rules' status follows it,
  // into `road` and `roadCells`: its stars when it is complete, else -1.
  int Trace(const Key& k) noexcept {
    RoadStatus& r = road;
    r.solved = false;
    r.size = n;
    r.cells[0] = static_cast<uint8_t>(start);
    r.length = 1;
    r.starValue = 0;
    r.stars = 0;
    roadCells = uint64_t{1} << start;
    int pos = start;
    int d = PieceAt(k, start).in;
    for (int step = 0; step < n * n && d >= 0; ++step) {
      if (d >= 4) break;  // no such side: the rules' status finds no neighbour there either
      const int nextCell = next[static_cast<size_t>(pos)][static_cast<size_t>(d)];
      if (nextCell < 0) break;
      const Piece& c = PieceAt(k, nextCell);
      const int back = d ^ 1;  // Up-Down and Left-Right are pairs
      if (c.empty || (c.in != back && c.out != back)) break;
      r.cells[static_cast<size_t>(r.length++)] = static_cast<uint8_t>(nextCell);
      roadCells |= uint64_t{1} << nextCell;
      if (c.end) {
        r.solved = true;
        break;
      }
      d = c.in == back ? c.out : c.in;
      pos = nextCell;
    }
    if (!r.solved) return -1;
    for (int i = 1; i + 1 < r.length; ++i) {
      const uint8_t star = PieceAt(k, r.cells[static_cast<size_t>(i)]).star;
      if (star == 0) continue;
      ++r.stars;
      if (star <= GameValue::StageStarValue.size()) r.starValue |= GameValue::StageStarValue[star - 1u];
    }
    return r.stars;
  }
  // Joins() for the tile at `cell` of position `k`.
  bool JoinsIn(const Key& k, int cell) const noexcept {
    const Piece& t = PieceAt(k, cell);
    for (int side : {static_cast<int>(t.in), static_cast<int>(t.out)}) {
      if (side < 0 || side >= 4) return false;
      const int p = next[static_cast<size_t>(cell)][static_cast<size_t>(side)];
      if (p < 0) return false;
      const Piece& nb = PieceAt(k, p);
      if (nb.empty || (nb.in != (side ^ 1) && nb.out != (side ^ 1))) return false;
    }
    return true;
  }
  // RoadStarsAfterSlide for the position `slid`, reached from one whose road is broken by a
  // slide into `to`.
  int StarsAfterSlideInto(const Key& slid, int to) noexcept { return JoinsIn(slid, to) ? Trace(slid) : -1; }
  // Calls f(from, to) for every slide of position `k` that the rules allow, in ForEachSlide's
  // order, without decoding `k`. Hold tiles are the fixed cells, and never slide.
  template <class F>
  void ForEachSlideOf(const Key& k, F&& f) const {
    auto into = [&](int m) {
      const int e = movable[static_cast<size_t>(m)];
      for (int d = 0; d < 4; ++d) {
        // The tile that slides in direction d comes from the neighbour on the other side.
        const int from = next[static_cast<size_t>(e)][static_cast<size_t>(d ^ 1)];
        if (from < 0) continue;
        const int fm = movableIdx[static_cast<size_t>(from)];
        if (fm < 0 || codePiece[static_cast<size_t>(CodeAt(k, fm))].empty) continue;
        f(from, e);
      }
    };
    if (emptyCode < 0) {
      for (size_t m = 0; m < movable.size(); ++m)
        if (codePiece[static_cast<size_t>(CodeAt(k, static_cast<int>(m)))].empty) into(static_cast<int>(m));
      return;
    }
    // One kind of empty tile: its cells are the key's nibbles equal to its code, found a word
    // at a time, in the same order.
    constexpr uint64_t Low = 0x1111111111111111ull;
    const uint64_t spread = Low * static_cast<uint64_t>(emptyCode);
    for (size_t w = 0; w < k.size(); ++w) {
      const uint64_t x = k[w] ^ spread;
      uint64_t hits = ~(x | x >> 1 | x >> 2 | x >> 3) & Low & inKey[w];
      for (; hits; hits &= hits - 1) into(static_cast<int>(w * 16 + static_cast<size_t>(std::countr_zero(hits)) / 4));
    }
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
  Key Slid(const Key& key, int from, int to) const noexcept {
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

// The slide that first reached each position, by index. Sliding that tile back leads to a
// position already found, so a search passes over it without looking it up.
struct Arrivals {
  std::vector<uint16_t> slide;
  void Add(int from, int to) { slide.push_back(static_cast<uint16_t>(from << 8 | to)); }
  void AddNone() { slide.push_back(0xFFFF); }
  bool Back(size_t i, int from, int to) const { return slide[i] == static_cast<uint16_t>(to << 8 | from); }
};

// The two roads run through the same cells in the same order.
inline bool SameRoad(const RoadStatus& a, const RoadStatus& b) {
  if (a.length != b.length) return false;
  for (int i = 0; i < a.length; ++i)
    if (a.cells[static_cast<size_t>(i)] != b.cells[static_cast<size_t>(i)]) return false;
  return true;
}

}  // namespace firelane::search
