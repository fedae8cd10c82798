/*
 * Fills a tile record from one CSV row by column position. All numeric columns are parsed before a
 * field is written, so a failed Load leaves the record unchanged and puts the reason in error.
 */
#include "game/CSVTileInfo.h"

#include "common/NumberParse.h"

namespace firelane {

bool CSVTileInfo::Load(const std::vector<std::string>& row, std::string& error) {
  if (row.size() < ColumnCount) {
    error = "columns:" + std::to_string(row.size()) + "/" + std::to_string(ColumnCount);
    return false;
  }
  int32_t numbers[5];
  // Results are packed in this order, so numbers[2] holds column 5, not column 2.
  constexpr size_t numberColumns[5] = {0, 2, 5, 8, 9};
  for (size_t i = 0; i < 5; ++i) {
    auto v = TryParseInt(row[numberColumns[i]]);
    if (!v) {
      error = "column[" + std::to_string(numberColumns[i]) + "] is not a number: '" + row[numberColumns[i]] + "'";
      return false;
    }
    numbers[i] = *v;
  }
  m_key = numbers[0];
  m_name = row[1];
  m_type = numbers[1];
  m_inDirection = static_cast<int32_t>(GameValue::GetDirection(row[3]));
  m_outDirection = static_cast<int32_t>(GameValue::GetDirection(row[4]));
  // Only 1 means true; other numbers give false.
  m_isHold = numbers[2] == 1;
  m_spriteName = row[6];
  m_hintSpriteName = row[7];
  m_hintRotation = numbers[3];
  m_mapToolOrder = numbers[4];
  return true;
}

}  // namespace firelane
