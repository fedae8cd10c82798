/*
 * Holds the board size table and the lookups that turn sizes, names and directions into
 * enumeration values or offsets. Most results come from an array position cast to the enumeration,
 * so table order and enumeration order must agree.
 */
#include "rules/GameValue.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "rules/MapInfo.h"

namespace firelane {

// Entry order must follow MapType, because GetMapType returns the index found here as the type.
const std::array<MapInfo, 5> GameValue::MapInfos{{
    {MapType::Tile4x4, 268, 268, 1.0f, 4, 4, 50},
    {MapType::Tile5x5, 215, 215, 0.805f, 5, 5, 50},
    {MapType::Tile6x6, 179, 179, 0.67f, 6, 6, 50},
    {MapType::Tile7x7, 153, 153, 0.58f, 7, 7, 50},
    {MapType::Tile8x8, 134, 134, 0.5f, 8, 8, 50},
}};

const SecInt& GameValue::ItemAddPerStage() {
  static const SecInt value(20);
  return value;
}

engine::Vec3 GameValue::GetPos(engine::IntVec2 posInMap, const MapInfo& mapInfo) {
  const int x = posInMap.x * mapInfo.width;
  // Board rows count downwards while y grows upwards, hence the minus: cell (1,2) on a 4x4 board
  // gives (268, -536, 0).
  const int y = -(posInMap.y * mapInfo.height);
  return {static_cast<float>(x), static_cast<float>(y), 0.f};
}

GameValue::MapType GameValue::GetMapType(int width, int height) {
  for (size_t i = 0; i < MapInfos.size(); ++i)
    if (MapInfos[i].countX == width && MapInfos[i].countY == height) return static_cast<MapType>(i);
  Debug::LogError(Format("[CSVStageInfo] Invalid MapType! width,height({0},{1})", width, height));
  return MapType::None;
}

GameValue::Direction GameValue::GetDirection(std::string_view directionName) {
  for (size_t i = 0; i < DirectionName.size(); ++i)
    if (DirectionName[i] == directionName) return static_cast<Direction>(i);
  return Direction::None;
}

bool GameValue::IsStar(int32_t starValue, int starIdx) {
  if (starIdx < 0 || starIdx >= static_cast<int>(StageStarValue.size())) return false;
  // A starValue of 5 is 1 + 4, so indexes 0 and 2 are set and index 1 is not.
  return (starValue & StageStarValue[static_cast<size_t>(starIdx)]) > 0;
}

int GameValue::itemAddPerStage() { return ItemAddPerStage().Data(); }

engine::IntVec2 GameValue::Diff(Direction d) {
  const int i = static_cast<int>(d);
  // The range check covers both None (-1) and Max (4), neither of which has a table entry.
  return i >= 0 && i < 4 ? DirectionDiff[static_cast<size_t>(i)] : engine::IntVec2{0, 0};
}

GameValue::Direction GameValue::Opposite(Direction d) {
  const int i = static_cast<int>(d);
  return i >= 0 && i < 4 ? DirectionOpposite[static_cast<size_t>(i)] : Direction::None;
}

}  // namespace firelane
