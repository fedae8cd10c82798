#pragma once
// A board as level tools see it: a square grid of catalogue entries, each cell with its star
// flag, free of scene objects. The solver, the generator and the editor's checks work on it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/BoardRules.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"

namespace firelane {

struct EditorCell {
  std::shared_ptr<const CSVTileInfo> tile;
  bool star = false;
};

class EditorBoard {
 public:
  using TileLookup = std::function<std::shared_ptr<const CSVTileInfo>(int key)>;

  EditorBoard() = default;
  // n x n cells, each holding `fill` without a star.
  EditorBoard(int n, std::shared_ptr<const CSVTileInfo> fill);

  int size() const { return m_n; }
  bool OnBoard(engine::IntVec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < m_n && p.y < m_n; }
  EditorCell& At(engine::IntVec2 p) { return m_cells[Index(p)]; }
  const EditorCell& At(engine::IntVec2 p) const { return m_cells[Index(p)]; }
  // The grid as the board rules read it; valid while this board lives and keeps its size.
  BoardRules::Grid grid() const;
  // Tile key -> number of cells holding it, empty tiles included.
  std::map<int, int> GetTileKeys() const;
  // Cells in reading order of the stars (rows from the top, cells from the left).
  std::vector<engine::IntVec2> StarCells() const;
  bool operator==(const EditorBoard& o) const;

 private:
  size_t Index(engine::IntVec2 p) const { return static_cast<size_t>(p.y * m_n + p.x); }
  int m_n = 0;
  std::vector<EditorCell> m_cells;
};

// Both boards of a stage layout; false with the reason when the layout has no board size or
// names a key the catalogue lacks.
bool ReadStageBoards(const StageLayout& layout, const EditorBoard::TileLookup& lookup, EditorBoard& answer,
                     EditorBoard& quiz, std::string& error);
// One row per board row: key y + 1, index y, the cells' keys and flags, 0 beyond the board.
StageLayout WriteStageBoards(const EditorBoard& answer, const EditorBoard& quiz);
// The stage file text: each row's 34 numbers comma-separated, every line ended by a line feed.
std::string StageFileText(const StageLayout& layout);

}  // namespace firelane
