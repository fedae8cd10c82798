#pragma once
// One sound of table "SoundInfo": key (a SoundType), free text, volume, loop flag, clip path.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

namespace firelane {

class CSVSoundInfo {
 public:
  enum class SoundType : int32_t {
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
    Locked = 10,
    Max = 11,
  };
  static constexpr size_t ColumnCount = 5;
  static std::string_view SoundTypeName(SoundType type);

  int32_t key = 0;
  float volumn = 0;
  bool loop = false;
  std::string clipPath;
  // The audio clip asset (AssetType::AudioClip); null when the path gave none.
  std::shared_ptr<engine::Asset> clip;

  // Reads key, volume, loop and the clip path; false with the reason for a malformed row.
  bool Load(const std::vector<std::string>& row, std::string& error);
};

}  // namespace firelane
