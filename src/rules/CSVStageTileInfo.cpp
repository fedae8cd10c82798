/*
 * Converts a layout row between text fields and the record, with Load and ToRow using the same
 * column order.
 */
#include "rules/CSVStageTileInfo.h"

#include "rules/CSVRecordReader.h"

namespace firelane {

bool CSVStageTileInfo::Load(const std::vector<std::string>& row, std::string& error) {
  CSVRecordReader r(row, ColumnCount);
  std::array<int32_t, ColumnCount> v{};
  // Everything is parsed into v first, so a refused row leaves the record untouched.
  for (size_t c = 0; c < ColumnCount; ++c) v[c] = r.Int(c);
  if (!r.Finish(error)) return false;
  m_key = v[0];
  m_idx = v[1];
  constexpr size_t W = GameValue::TileCountMaxX;
  for (size_t x = 0; x < W; ++x) {
    // With W = 8 the groups start at columns 2, 10, 18 and 26, and the last flag is column 33.
    m_colAnswer[x] = v[2 + x];
    m_colAnswerStar[x] = v[2 + W + x] == 1;
    m_colQuiz[x] = v[2 + 2 * W + x];
    m_colQuizStar[x] = v[2 + 3 * W + x] == 1;
  }
  return true;
}

std::string CSVStageTileInfo::ToRow() const {
  std::string out = std::to_string(m_key) + "," + std::to_string(m_idx);
  for (int32_t k : m_colAnswer) out += "," + std::to_string(k);
  for (bool f : m_colAnswerStar) out += f ? ",1" : ",0";
  for (int32_t k : m_colQuiz) out += "," + std::to_string(k);
  for (bool f : m_colQuizStar) out += f ? ",1" : ",0";
  return out;
}

}  // namespace firelane
