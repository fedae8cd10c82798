/*
 * Turns one table row into a sound record and gives sound types their names.
 */
#include "data/CSVSoundInfo.h"

#include <array>

#include "rules/CSVRecordReader.h"

namespace firelane {

std::string_view CSVSoundInfo::SoundTypeName(SoundType type) {
  // Indexed by enum value, so the order must follow SoundType; Max (11) yields "Invalid".
  static constexpr std::array<std::string_view, 11> names{"None",      "GameBgm",        "ButtonTouch", "TileMove",
                                                          "TileSwap",  "FireFighterGet", "StageClear",  "FireEngineMove",
                                                          "WaterPush", "GameStart",      "Locked"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string_view("Invalid");
}

bool CSVSoundInfo::Load(const std::vector<std::string>& row, std::string& error) {
  CSVRecordReader r(row, ColumnCount);
  const int32_t k = r.Int(0);
  const float vol = r.Float(2);
  // Fields are assigned only past this check, so a rejected row leaves the record unchanged.
  if (!r.Finish(error)) return false;
  key = k;
  volumn = vol;
  // Read after the check, so anything but 1 here means no loop, not a rejected row.
  const auto l = r.OptionalInt(3);
  loop = l && *l == 1;
  clipPath = r.Text(4);
  return true;
}

}  // namespace firelane
