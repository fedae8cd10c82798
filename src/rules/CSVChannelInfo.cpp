#include "rules/CSVChannelInfo.h"

#include "rules/CSVRecordReader.h"
#include "common/Format.h"

namespace firelane {

std::string CSVChannelInfo::GetStageTileInfoFileName(int channelNum, int stageIdx) {
  return Format("Stage_{0:00}_{1:00}", channelNum, stageIdx + 1);
}

bool CSVChannelInfo::Load(const std::vector<std::string>& row, std::string& error) {
  CSVRecordReader r(row, ColumnCount);
  // Stage numbers are the key times 100 plus the stage's place, and files are named with two
  // digits of the key: a key beyond them overflowed the numbers made from it. (The table's
  // loader holds a stage count to its 100 slots itself.)
  const int32_t key = r.Int(0, 1, MaxKey), stageCount = r.Int(2), nameKey = r.Int(3),
                atlas = r.Int(4, 0, MaxIndex), sprite = r.Int(5, 0, MaxIndex), bgEffect = r.Int(6, 0, MaxIndex);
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
