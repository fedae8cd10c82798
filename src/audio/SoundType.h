#pragma once
// The names of all sounds; the values are the key column of the sound table.
#include <string_view>

namespace firelane {

enum class SoundType {
  None = 0,
  GameBgm = 1,
  ButtonTouch = 2,
  TileMove = 3,
  TileSwap = 4,
  FireFighterGet = 5,
  StageClear = 6,
  FireEngineMove = 7,
  WaterPush = 8,
  GameStart = 9,
  Max,
};

// The enumerator's name ("TileMove"); the number as text for values outside the list.
std::string SoundTypeName(SoundType type);

}  // namespace firelane
