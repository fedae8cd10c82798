/*
 * Parses a channel's row into locals first and assigns the fields only after Finish accepts it, so
 * a rejected row leaves the entry unchanged.
 */
#include "rules/CSVChannelInfo.h"

#include "rules/CSVRecordReader.h"
#include "common/Format.h"

namespace firelane {

std::string CSVChannelInfo::GetStageTileInfoFileName(int channelNum, int stageIdx) {
  // The index counts from 0 but names count from 1: channel 2, index 0 gives Stage_02_01.
  return Format("Stage_{0:00}_{1:00}", channelNum, stageIdx + 1);
}

bool CSVChannelInfo::Load(const std::vector<std::string>& row, std::string& error) {
  CSVRecordReader r(row, ColumnCount);
  const int32_t key = r.Int(0), stageCount = r.Int(2), nameKey = r.Int(3), atlas = r.Int(4), sprite = r.Int(5),
                bgEffect = r.Int(6);
  if (!r.Finish(error)) return false;
  m_key = key;
  m_name = r.Text(1);
  m_stageCount = stageCount;
  m_nameKey = nameKey;
  m_tileAtlasIdx = atlas;
  m_tileSpriteIdx = sprite;
  m_bgEffectIdx = bgEffect;
  return true;
}

}  // namespace firelane
