#pragma once
// The board's state as one plain object: a square grid of catalogue entries, each cell with its
// star flag, and the moves made on it for undo. Free of scene objects: the board component draws
// it and turns touches into its moves, the map tool edits it, the solver and the generator
// search over it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/BoardRules.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"
#include "rules/TileMoveInfo.h"

namespace firelane {

struct BoardCell {
  std::shared_ptr<const CSVTileInfo> tile;
  bool star = false;
};

class BoardState {
 public:
  using TileLookup = std::function<std::shared_ptr<const CSVTileInfo>(int key)>;

  BoardState() = default;
  // n x n cells, each holding `fill` without a star.
  BoardState(int n, std::shared_ptr<const CSVTileInfo> fill);

  int size() const { return m_n; }
  bool OnBoard(engine::IntVec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < m_n && p.y < m_n; }
  BoardCell& At(engine::IntVec2 p) { return m_cells[Index(p)]; }
  const BoardCell& At(engine::IntVec2 p) const { return m_cells[Index(p)]; }
  // The grid as the board rules read it; valid while this board lives and keeps its size.
  BoardRules::Grid grid() const;
  // Tile key -> number of cells holding it, empty tiles included.
  std::map<int, int> GetTileKeys() const;
  // Cells in reading order of the stars (rows from the top, cells from the left).
  std::vector<engine::IntVec2> StarCells() const;
  // The same cells (the moves made are not compared).
  bool operator==(const BoardState& o) const;

  // On the board and holding the empty tile.
  bool IsEmpty(engine::IntVec2 p) const;
  // The contents of `from` and `to` trade places: a slide onto an empty cell, or any pair when
  // isSwap. Recorded for Undo when `record`. False, and nothing changes, when a cell is off the
  // board or the slide's target is not empty.
  bool Move(engine::IntVec2 from, engine::IntVec2 to, bool isSwap, bool record = true);
  // The recorded moves, oldest first.
  const std::vector<TileMoveInfo>& moves() const { return m_moves; }
  // Takes back the last recorded move and gives it; nothing when there is none.
  std::optional<TileMoveInfo> Undo();
  void ClearMoves() { m_moves.clear(); }

 private:
  size_t Index(engine::IntVec2 p) const { return static_cast<size_t>(p.y * m_n + p.x); }
  int m_n = 0;
  std::vector<BoardCell> m_cells;
  std::vector<TileMoveInfo> m_moves;
};

// Both boards of a stage layout; false with the reason when the layout has no board size or
// names a key the catalogue lacks.
bool ReadStageBoards(const StageLayout& layout, const BoardState::TileLookup& lookup, BoardState& answer,
                     BoardState& quiz, std::string& error);
// One row per board row: key y + 1, index y, the cells' keys and flags, 0 beyond the board.
StageLayout WriteStageBoards(const BoardState& answer, const BoardState& quiz);
// The stage file text: each row's 34 numbers comma-separated, every line ended by a line feed.
std::string StageFileText(const StageLayout& layout);

}  // namespace firelane
