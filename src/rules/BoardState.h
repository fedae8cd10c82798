#pragma once
// The board's state as one plain value: a square grid of small cells (what the tile is, its two
// road sides, whether it is held, its star). Free of scene objects and table rows: the board
// component draws it, the session keeps its history, the map tool edits it, the solver and the
// generator search over it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"
#include "rules/GameValue.h"

namespace firelane {

struct BoardCell {
  int32_t key = 0;  // the catalogue entry it was made from; 0 while the cell has no tile
  int8_t kind = 0;  // GameValue::TileType
  int8_t in = -1, out = -1;  // GameValue::Direction of the two road ends
  bool hold = false;
  uint8_t star = 0;  // 0 none, else the star's number 1..3

  static BoardCell Of(const CSVTileInfo& t, uint8_t star = 0);
  bool exists() const { return key != 0; }
  GameValue::TileType type() const { return static_cast<GameValue::TileType>(kind); }
  GameValue::Direction inDirection() const { return static_cast<GameValue::Direction>(in); }
  GameValue::Direction outDirection() const { return static_cast<GameValue::Direction>(out); }
  bool isEmpty() const { return kind == static_cast<int8_t>(GameValue::TileType::Empty); }
  bool isHold() const { return hold; }
  bool isStar() const { return star > 0; }
  // The side is one of the cell's two road ends.
  bool HasSide(GameValue::Direction side) const {
    return side != GameValue::Direction::None && (in == static_cast<int8_t>(side) || out == static_cast<int8_t>(side));
  }
  // The other road end of a tile entered through `side`; None when it has no such side.
  GameValue::Direction OtherSide(GameValue::Direction side) const;
  BoardCell WithStar(uint8_t s) const {
    BoardCell c = *this;
    c.star = s;
    return c;
  }
  bool operator==(const BoardCell&) const = default;
};

class BoardState {
 public:
  static constexpr int MaxSize = GameValue::TileCountMaxX;
  using TileLookup = std::function<std::shared_ptr<const CSVTileInfo>(int key)>;

  BoardState() = default;
  // n x n cells, each holding `fill`.
  explicit BoardState(int n, const BoardCell& fill = {});

  int size() const { return m_n; }
  bool OnBoard(engine::IntVec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < m_n && p.y < m_n; }
  int Index(engine::IntVec2 p) const { return p.y * m_n + p.x; }
  engine::IntVec2 Pos(int i) const { return {i % m_n, i / m_n}; }
  const BoardCell& At(engine::IntVec2 p) const { return m_cells[static_cast<size_t>(Index(p))]; }
  const BoardCell& At(int i) const { return m_cells[static_cast<size_t>(i)]; }
  void Set(engine::IntVec2 p, const BoardCell& c) { Set(Index(p), c); }
  // Inline, as the searches set cells in their inner loops.
  void Set(int i, const BoardCell& c) {
    m_cells[static_cast<size_t>(i)] = c;
    if (c.type() == GameValue::TileType::Start) {
      if (m_start < 0 || i < m_start) m_start = i;
    } else if (i == m_start) {
      FindStart();
    }
  }
  // The contents of two cells trade places (both on the board).
  void Exchange(int a, int b) {
    const BoardCell ca = At(a);
    Set(a, At(b));
    Set(b, ca);
  }
  // The first start tile in reading order (rows from the top, cells from the left), or (-1, -1).
  engine::IntVec2 start() const { return m_start < 0 ? engine::IntVec2{-1, -1} : Pos(m_start); }
  // On the board and holding the empty tile.
  bool IsEmpty(engine::IntVec2 p) const { return OnBoard(p) && At(p).isEmpty(); }
  // Tile key -> number of cells holding it, empty tiles included.
  std::map<int, int> GetTileKeys() const;
  // Cells with a star, in reading order.
  std::vector<engine::IntVec2> StarCells() const;
  // The same tiles and star flags in every cell.
  bool operator==(const BoardState& o) const;

 private:
  void FindStart();
  int m_n = 0;
  int m_start = -1;
  std::array<BoardCell, MaxSize * MaxSize> m_cells{};
};

// Both boards of a stage layout, each star numbered in reading order; false with the reason when
// the layout has no board size or names a key the catalogue lacks.
bool ReadStageBoards(const StageLayout& layout, const BoardState::TileLookup& lookup, BoardState& answer,
                     BoardState& quiz, std::string& error);
// One row per board row: key y + 1, index y, the cells' keys and flags, 0 beyond the board.
StageLayout WriteStageBoards(const BoardState& answer, const BoardState& quiz);
// The stage file text: each row's 34 numbers comma-separated, every line ended by a line feed.
std::string StageFileText(const StageLayout& layout);

}  // namespace firelane
