#pragma once
// The game's vocabulary: board sizes, tile kinds, directions and their tables, star bits,
// timings, and the stage-number arithmetic. Fixed data and pure functions only.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/SecInt.h"
#include "platform/core/Math.h"

namespace firelane {

struct MapInfo;

class GameValue {
 public:
  enum class MapType : int32_t { None = -1, Tile4x4 = 0, Tile5x5 = 1, Tile6x6 = 2, Tile7x7 = 3, Tile8x8 = 4, Max = 5 };
  enum class TileType : int32_t { None = 0, Road = 1, Start = 2, End = 3, Empty = 100 };
  enum class Direction : int32_t { None = -1, Up = 0, Down = 1, Left = 2, Right = 3, Max = 4 };

  static constexpr int TileCountMaxX = 8;
  static constexpr int TileCountMaxY = 8;
  static constexpr float ShowHintStepTime = 0.1f;
  static constexpr float ShowHintTime = 2.0f;
  static constexpr int InitStageNum = 100;
  static constexpr int StarCount = 3;
  static constexpr float MoveTileDuration = 0.2f;
  static constexpr float MoveTileMapToolDuration = 0.1f;

  // Indexed by MapType (include "rules/MapInfo.h" to read entries).
  static const std::array<MapInfo, 5> MapInfos;
  // Indexed by Direction.
  static constexpr std::array<engine::IntVec2, 4> DirectionDiff{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
  static constexpr std::array<Direction, 4> DirectionOpposite{Direction::Down, Direction::Up, Direction::Right,
                                                              Direction::Left};
  static constexpr std::array<float, 4> DirectionRotation{90.f, 270.f, 180.f, 0.f};
  static constexpr std::array<int32_t, 3> StageStarValue{1, 2, 4};

  static engine::Vec3 GetPos(engine::IntVec2 posInMap, const MapInfo& mapInfo);
  static int GetStageNum(int channelNum, int stageIdx) { return channelNum * 100 + stageIdx; }
  static int GetChannelNum(int stageNum) { return stageNum / 100; }
  static int GetStageIdxInChannel(int stageNum) { return stageNum % 100; }
  // The first board size of width x height; MapType::None (and an error line) when none is.
  static MapType GetMapType(int width, int height);
  // Exact, case-sensitive match of "Up", "Down", "Left", "Right"; None for any other text.
  static Direction GetDirection(std::string_view directionName);
  static bool IsStar(int32_t starValue, int starIdx);
  static int itemAddPerStage();

  // Table lookups by enumeration value; None/out-of-range directions give (0,0) and None.
  static engine::IntVec2 Diff(Direction d);
  static Direction Opposite(Direction d);

 private:
  static constexpr std::array<std::string_view, 4> DirectionName{"Up", "Down", "Left", "Right"};
  static const SecInt& ItemAddPerStage();
};

}  // namespace firelane

