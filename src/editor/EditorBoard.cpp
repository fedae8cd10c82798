/*
 * Converts stage layouts to a pair of square boards and back, and writes a layout as file text.
 * Cells lie row by row in one vector and share the catalogue's tile records instead of copying
 * them. A cell without a tile is written as key 0.
 */
#include "editor/EditorBoard.h"

#include "common/Format.h"

namespace firelane {

using engine::IntVec2;

EditorBoard::EditorBoard(int n, std::shared_ptr<const CSVTileInfo> fill)
    : m_n(n), m_cells(static_cast<size_t>(n * n), EditorCell{std::move(fill), false}) {}

BoardRules::Grid EditorBoard::grid() const {
  // The lambda looks cells up when called, so edits made after grid() show through it.
  return {m_n, m_n, [this](IntVec2 p) { return m_cells[Index(p)].tile.get(); }};
}

std::map<int, int> EditorBoard::GetTileKeys() const {
  std::map<int, int> out;
  for (auto& c : m_cells)
    if (c.tile) ++out[c.tile->key()];
  return out;
}

std::vector<IntVec2> EditorBoard::StarCells() const {
  std::vector<IntVec2> out;
  for (int y = 0; y < m_n; ++y)
    for (int x = 0; x < m_n; ++x)
      if (At({x, y}).star) out.push_back({x, y});
  return out;
}

// Tiles are compared by key, not by pointer, so boards filled from separate catalogues can be
// equal. No tile equals a tile with key 0, as both are written the same way.
bool EditorBoard::operator==(const EditorBoard& o) const {
  if (m_n != o.m_n) return false;
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const auto& a = m_cells[i];
    const auto& b = o.m_cells[i];
    if (a.star != b.star || (a.tile ? a.tile->key() : 0) != (b.tile ? b.tile->key() : 0)) return false;
  }
  return true;
}

bool ReadStageBoards(const StageLayout& layout, const EditorBoard::TileLookup& lookup, EditorBoard& answer,
                     EditorBoard& quiz, std::string& error) {
  const int n = static_cast<int>(layout.size());
  // n also serves as the column count below, so the upper limit keeps ax inside the row arrays.
  if (n < 4 || n > GameValue::TileCountMaxX) {
    error = Format("no board has {0} rows", n);
    return false;
  }
  // Filled apart and moved out only at the end, so a failure leaves the caller's boards untouched.
  EditorBoard a(n, nullptr), q(n, nullptr);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const auto& row = layout[static_cast<size_t>(y)];
      const auto ax = static_cast<size_t>(x);
      auto at = lookup(row.colAnswer()[ax]);
      auto qt = lookup(row.colQuiz()[ax]);
      if (!at || !qt) {
        // When both keys are unknown, the answer board's is the one named.
        error = Format("unknown tile key {0} at ({1},{2})", at ? row.colQuiz()[ax] : row.colAnswer()[ax], x, y);
        return false;
      }
      a.At({x, y}) = {at, row.colAnswerStar()[ax]};
      q.At({x, y}) = {qt, row.colQuizStar()[ax]};
    }
  answer = std::move(a);
  quiz = std::move(q);
  return true;
}

// The size comes from answer alone, so quiz must be at least as large.
StageLayout WriteStageBoards(const EditorBoard& answer, const EditorBoard& quiz) {
  StageLayout out;
  const int n = answer.size();
  for (int y = 0; y < n; ++y) {
    CSVStageTileInfo row;
    row.setKey(y + 1);
    row.setIdx(y);
    for (int x = 0; x < n; ++x) {
      const auto ax = static_cast<size_t>(x);
      const EditorCell& a = answer.At({x, y});
      const EditorCell& q = quiz.At({x, y});
      row.colAnswer()[ax] = a.tile ? a.tile->key() : 0;
      row.colAnswerStar()[ax] = a.star;
      row.colQuiz()[ax] = q.tile ? q.tile->key() : 0;
      row.colQuizStar()[ax] = q.star;
    }
    out.push_back(row);
  }
  return out;
}

// Columns beyond a small board are written too, which keeps the row length fixed: 2 + 4 × 8 = 34
// numbers.
std::string StageFileText(const StageLayout& layout) {
  std::string out;
  for (auto& row : layout) {
    out += Format("{0},{1}", row.key(), row.idx());
    for (int v : row.colAnswer()) out += Format(",{0}", v);
    for (bool v : row.colAnswerStar()) out += v ? ",1" : ",0";
    for (int v : row.colQuiz()) out += Format(",{0}", v);
    for (bool v : row.colQuizStar()) out += v ? ",1" : ",0";
    out += '\n';
  }
  return out;
}

}  // namespace firelane
