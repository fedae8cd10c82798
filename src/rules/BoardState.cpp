/*
 * Builds, compares and converts board positions. Cells lie row by row in one fixed array, at index
 * y * n + x, and only the first n * n are in use, so the loops stop there. The index of the first
 * start tile is cached and must be kept in step with the cells. Stage layouts become a pair of
 * boards through a catalogue lookup, and boards go back to rows and then to text.
 */
#include "rules/BoardState.h"

#include "common/Format.h"

namespace firelane {

using engine::IntVec2;
using Direction = GameValue::Direction;

BoardCell BoardCell::Of(const CSVTileInfo& t, uint8_t star) {
  BoardCell c;
  c.key = t.key();
  c.kind = static_cast<int8_t>(t.type());
  c.in = static_cast<int8_t>(t.inDirection());
  c.out = static_cast<int8_t>(t.outDirection());
  c.hold = t.isHold();
  c.star = star;
  return c;
}

Direction BoardCell::OtherSide(Direction side) const {
  // Without this test, None would match a road end that is itself None and return the other end.
  if (side == Direction::None) return Direction::None;
  if (in == static_cast<int8_t>(side)) return outDirection();
  if (out == static_cast<int8_t>(side)) return inDirection();
  return Direction::None;
}

// Clamped to 0..MaxSize because the cell array has a fixed size. The fill bypasses Set, so the
// start index has to be found afterwards.
BoardState::BoardState(int n, const BoardCell& fill) : m_n(n < 0 ? 0 : n > MaxSize ? MaxSize : n) {
  for (int i = 0; i < m_n * m_n; ++i) m_cells[static_cast<size_t>(i)] = fill;
  FindStart();
}

// Set calls this when the cached start is overwritten, since another start tile may stand further
// on; -1 means there is none.
void BoardState::FindStart() {
  m_start = -1;
  for (int i = 0; i < m_n * m_n; ++i)
    if (m_cells[static_cast<size_t>(i)].type() == GameValue::TileType::Start) {
      m_start = i;
      return;
    }
}

std::map<int, int> BoardState::GetTileKeys() const {
  std::map<int, int> out;
  for (int i = 0; i < m_n * m_n; ++i)
    if (At(i).exists()) ++out[At(i).key];
  return out;
}

std::vector<IntVec2> BoardState::StarCells() const {
  std::vector<IntVec2> out;
  for (int i = 0; i < m_n * m_n; ++i)
    if (At(i).isStar()) out.push_back(Pos(i));
  return out;
}

// Stars compare as flags, so star 1 equals star 3 here. Kind, road ends and hold are not compared;
// Of takes them from the same catalogue entry as the key.
bool BoardState::operator==(const BoardState& o) const {
  if (m_n != o.m_n) return false;
  for (int i = 0; i < m_n * m_n; ++i)
    if (At(i).key != o.At(i).key || At(i).isStar() != o.At(i).isStar()) return false;
  return true;
}

bool ReadStageBoards(const StageLayout& layout, const BoardState::TileLookup& lookup, BoardState& answer,
                     BoardState& quiz, std::string& error) {
  const int n = static_cast<int>(layout.size());
  // Checked before the boards are built, as the constructor would clamp a larger size and each row
  // has only TileCountMaxX columns.
  if (n < 4 || n > GameValue::TileCountMaxX) {
    error = Format("no board has {0} rows", n);
    return false;
  }
  BoardState a(n), q(n);
  // Counted separately per board and across rows: flags at (2,0) and (0,1) become stars 1 and 2.
  uint8_t answerStars = 0, quizStars = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const auto& row = layout[static_cast<size_t>(y)];
      const auto ax = static_cast<size_t>(x);
      auto at = lookup(row.colAnswer()[ax]);
      auto qt = lookup(row.colQuiz()[ax]);
      if (!at || !qt) {
        // When both keys are unknown, the answer's key is the one reported.
        error = Format("unknown tile key {0} at ({1},{2})", at ? row.colQuiz()[ax] : row.colAnswer()[ax], x, y);
        return false;
      }
      a.Set({x, y}, BoardCell::Of(*at, row.colAnswerStar()[ax] ? ++answerStars : 0));
      q.Set({x, y}, BoardCell::Of(*qt, row.colQuizStar()[ax] ? ++quizStars : 0));
    }
  // Assigned only once every cell has been read, so a failure leaves the caller's boards
  // untouched.
  answer = a;
  quiz = q;
  return true;
}

// Both boards must have the same size, as the answer's size drives the loops. Star numbers are
// reduced to flags and counted afresh on reading.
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
      row.colAnswer()[ax] = a.key;
      row.colAnswerStar()[ax] = a.isStar();
      row.colQuiz()[ax] = q.key;
      row.colQuizStar()[ax] = q.isStar();
    }
    out.push_back(row);
  }
  return out;
}

// Columns are written at full width whatever the board's size, so a 4 x 4 board still gives 2 + 4
// * 8 = 34 numbers per row.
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
