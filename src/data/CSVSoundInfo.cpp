#include "data/CSVSoundInfo.h"

#include <array>

#include "common/NumberParse.h"

namespace firelane {

std::string_view CSVSoundInfo::SoundTypeName(SoundType type) {
  static constexpr std::array<std::string_view, 10> names{"None",     "GameBgm",        "ButtonTouch", "TileMove",
                                                          "TileSwap", "FireFighterGet", "StageClear",  "FireEngineMove",
                                                          "WaterPush", "GameStart"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view("Invalid");
}

bool CSVSoundInfo::Load(const std::vector<std::string>& row, std::string& error) {
  if (row.size() < ColumnCount) {
    error = "columns:" + std::to_string(row.size()) + "/" + std::to_string(ColumnCount);
    return false;
  }
  auto k = TryParseInt(row[0]);
  auto vol = TryParseFloat(row[2]);
  if (!k) {
    error = "column[0] is not a number: '" + row[0] + "'";
    return false;
  }
  if (!vol) {
    error = "column[2] is not a number: '" + row[2] + "'";
    return false;
  }
  key = *k;
  volumn = *vol;
  auto l = TryParseInt(row[3]);
  loop = l && *l == 1;
  clipPath = row[4];
  return true;
}

}  // namespace firelane
