/*
 * Parses one channel row and builds stage file names; the numbers are all parsed before a field is
 * assigned, so a rejected row leaves the record as it was.
 */
#include "data/CSVChannelInfo.h"

#include "common/NumberParse.h"
#include "common/Format.h"

namespace firelane {

std::string CSVChannelInfo::GetStageTileInfoFileName(int channelNum, int stageIdx) {
  // Indexes count from 0 but file names from 1: channel 1, index 4 gives Stage_01_05.
  return Format("Stage_{0:00}_{1:00}", channelNum, stageIdx + 1);
}

bool CSVChannelInfo::Load(const std::vector<std::string>& row, std::string& error) {
  if (row.size() < ColumnCount) {
    error = "columns:" + std::to_string(row.size()) + "/" + std::to_string(ColumnCount);
    return false;
  }
  int32_t v[ColumnCount] = {};
  for (size_t c = 0; c < ColumnCount; ++c) {
    // Column 1 is the name, kept as text.
    if (c == 1) continue;
    auto n = TryParseInt(row[c]);
    if (!n) {
      error = "column[" + std::to_string(c) + "] is not a number: '" + row[c] + "'";
      return false;
    }
    v[c] = *n;
  }
  m_key = v[0];
  m_name = row[1];
  m_stageCount = v[2];
  m_nameKey = v[3];
  m_tileAtlasIdx = v[4];
  m_tileSpriteIdx = v[5];
  m_bgEffectIdx = v[6];
  return true;
}

}  // namespace firelane
