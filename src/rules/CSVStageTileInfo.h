#pragma once
// One row of a stage layout file: 34 integers, key (line number from 1), row index, then
// eight answer keys, eight answer star flags, eight quiz keys, eight quiz star flags.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/GameValue.h"

namespace firelane {

class CSVStageTileInfo {
 public:
  static constexpr size_t ColumnCount = 34;
  using Keys = std::array<int32_t, GameValue::TileCountMaxX>;
  using Flags = std::array<bool, GameValue::TileCountMaxX>;

  int32_t key() const { return m_key; }
  void setKey(int32_t key) { m_key = key; }
  int32_t idx() const { return m_idx; }
  void setIdx(int32_t idx) { m_idx = idx; }
  const Keys& colAnswer() const { return m_colAnswer; }
  const Flags& colAnswerStar() const { return m_colAnswerStar; }
  const Keys& colQuiz() const { return m_colQuiz; }
  const Flags& colQuizStar() const { return m_colQuizStar; }
  // For writers (the map tool, level generation).
  Keys& colAnswer() { return m_colAnswer; }
  Flags& colAnswerStar() { return m_colAnswerStar; }
  Keys& colQuiz() { return m_colQuiz; }
  Flags& colQuizStar() { return m_colQuizStar; }

  // Fills the record from a table row; false with the reason in error for a row of fewer than
  // 34 fields or a field that is not an integer. A flag is set only by exactly 1.
  bool Load(const std::vector<std::string>& row, std::string& error);
  // The row as written to a layout file, without the line feed.
  std::string ToRow() const;

 private:
  int32_t m_key = 0;
  int32_t m_idx = 0;
  Keys m_colAnswer{};
  Flags m_colAnswerStar{};
  Keys m_colQuiz{};
  Flags m_colQuizStar{};
};

// A stage layout: its rows in file order, row y = board row y from the top.
using StageLayout = std::vector<CSVStageTileInfo>;

}  // namespace firelane
