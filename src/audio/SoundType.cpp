/*
 * Turns a sound type into text by using its value as an index into a name table.
 */
#include "audio/SoundType.h"

#include <string>

namespace firelane {

std::string SoundTypeName(SoundType type) {
  // Order must match the enum's values, with one name for each below Max, or the range check would
  // admit a missing entry.
  static const char* const kNames[] = {"None",           "GameBgm",    "ButtonTouch",    "TileMove",  "TileSwap",
                                       "FireFighterGet", "StageClear", "FireEngineMove", "WaterPush", "GameStart"};
  const int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(SoundType::Max)) return kNames[v];
  return std::to_string(v);
}

}  // namespace firelane
