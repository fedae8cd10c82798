#include "rules/CSVChannelInfo.h"

#include "rules/CSVRecordReader.h"
#include "common/Format.h"

namespace firelane {

std::string CSVChannelInfo::GetStageTileInfoFileName(int channelNum, int stageIdx) {
  // The index counts from 0 but names count from 1: channel 2, index 0 gives Stage_02_01.
  return Format("Stage_{0:00}_{1:00}", channelNum, stageIdx + 1);
}

int CSVChannelInfo::GetStageNumFromFileName(const std::string& fileName) {
  std::vector<std::string> pieces{""};
  for (char c : fileName) {
    if (c == '_') pieces.emplace_back();
    else pieces.back() += c;
  }
  if (pieces.size() < 3) return 0;
  // Digits only and bounded, so nothing overflows and no sign or space slips in.
  auto number = [](const std::string& s) {
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9' || v > 100000) return -1;
      v = v * 10 + (c - '0');
    }
    return s.empty() ? -1 : v;
  };
  const int channel = number(pieces[1]), place = number(pieces[2]);
  if (channel < 0 || place < 1) return 0;
  return channel * 100 + place - 1;
}

std::optional<int> CSVChannelInfo::ParseStageFileName(const std::string& fileName) {
  const int stageNum = GetStageNumFromFileName(fileName);
  // One spelling per stage: "Stage_1_6" or "Stage_01_006" name no file the tables have.
  if (stageNum < 100 || GetStageTileInfoFileName(stageNum / 100, stageNum % 100) != fileName) return std::nullopt;
  return stageNum;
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
