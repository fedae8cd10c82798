/*
 * Stores the board row by row in one vector and changes it by swapping whole cells, so a star
 * travels with its tile. Undo relies on a swap being its own inverse. The functions after the
 * class turn a stage layout into an answer and a quiz board, turn the two back into a layout, and
 * write a layout as text.
 */
#include "rules/BoardState.h"

#include "common/Format.h"

namespace firelane {

using engine::IntVec2;

BoardState::BoardState(int n, std::shared_ptr<const CSVTileInfo> fill)
    : m_n(n), m_cells(static_cast<size_t>(n * n), BoardCell{std::move(fill), false}) {}

// The accessor captures this board's address and does not check p; Grid::At does that before
// calling it. A grid taken from a board keeps reading that board, not a copy made later.
BoardRules::Grid BoardState::grid() const {
  return {m_n, m_n, [this](IntVec2 p) { return m_cells[Index(p)].tile.get(); }};
}

std::map<int, int> BoardState::GetTileKeys() const {
  std::map<int, int> out;
  for (auto& c : m_cells)
    if (c.tile) ++out[c.tile->key()];
  return out;
}

std::vector<IntVec2> BoardState::StarCells() const {
  std::vector<IntVec2> out;
  for (int y = 0; y < m_n; ++y)
    for (int x = 0; x < m_n; ++x)
      if (At({x, y}).star) out.push_back({x, y});
  return out;
}

// Tiles are compared by key, not by pointer, and a cell without a tile counts as key 0.
bool BoardState::operator==(const BoardState& o) const {
  if (m_n != o.m_n) return false;
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const auto& a = m_cells[i];
    const auto& b = o.m_cells[i];
    if (a.star != b.star || (a.tile ? a.tile->key() : 0) != (b.tile ? b.tile->key() : 0)) return false;
  }
  return true;
}

bool BoardState::IsEmpty(IntVec2 p) const { return OnBoard(p) && At(p).tile && BoardRules::IsEmpty(*At(p).tile); }

bool BoardState::Move(IntVec2 from, IntVec2 to, bool isSwap, bool record) {
  if (!OnBoard(from) || !OnBoard(to)) return false;
  if (!isSwap && !IsEmpty(to)) return false;
  std::swap(At(from), At(to));
  if (record) m_moves.emplace_back(from, to);
  return true;
}

// The swap acts on whatever the two cells hold now, so an unrecorded move made after the last
// recorded one can make this bring back a different board.
std::optional<TileMoveInfo> BoardState::Undo() {
  if (m_moves.empty()) return std::nullopt;
  const TileMoveInfo last = m_moves.back();
  m_moves.pop_back();
  std::swap(At(last.to), At(last.from));
  return last;
}

bool ReadStageBoards(const StageLayout& layout, const BoardState::TileLookup& lookup, BoardState& answer,
                     BoardState& quiz, std::string& error) {
  const int n = static_cast<int>(layout.size());
  if (n < 4 || n > GameValue::TileCountMaxX) {
    error = Format("no board has {0} rows", n);
    return false;
  }
  BoardState a(n, nullptr), q(n, nullptr);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const auto& row = layout[static_cast<size_t>(y)];
      const auto ax = static_cast<size_t>(x);
      auto at = lookup(row.colAnswer()[ax]);
      auto qt = lookup(row.colQuiz()[ax]);
      if (!at || !qt) {
        // When both keys are unknown, the answer board's key is the one reported.
        error = Format("unknown tile key {0} at ({1},{2})", at ? row.colQuiz()[ax] : row.colAnswer()[ax], x, y);
        return false;
      }
      a.At({x, y}) = {at, row.colAnswerStar()[ax]};
      q.At({x, y}) = {qt, row.colQuizStar()[ax]};
    }
  // The results are handed over only once every cell has been read, so a failed read leaves the
  // caller's boards as they were.
  answer = std::move(a);
  quiz = std::move(q);
  return true;
}

// The size comes from the answer board alone and the quiz board is indexed by it unchecked, so
// both must have the same size.
StageLayout WriteStageBoards(const BoardState& answer, const BoardState& quiz) {
  StageLayout out;
  const int n = answer.size();
  for (int y = 0; y < n; ++y) {
    CSVStageTileInfo row;
    row.setKey(y + 1);
    row.setIdx(y);
    for (int x = 0; x < n; ++x) {
      const auto ax = static_cast<size_t>(x);
      const BoardCell& a = answer.At({x, y});
      const BoardCell& q = quiz.At({x, y});
      row.colAnswer()[ax] = a.tile ? a.tile->key() : 0;
      row.colAnswerStar()[ax] = a.star;
      row.colQuiz()[ax] = q.tile ? q.tile->key() : 0;
      row.colQuizStar()[ax] = q.star;
    }
    out.push_back(row);
  }
  return out;
}

// Column order is key, index, answer tiles, answer stars, quiz tiles, quiz stars. Whole column
// arrays are written, so smaller boards give lines as long as larger ones.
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
