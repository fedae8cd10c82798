#pragma once
// One entry of the tile catalogue (table "TileInfo"), read from a row of ten fields:
// key, name, type, inDirection, outDirection, isHold, spriteName, hintSpriteName,
// hintRotation, mapToolOrder.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/GameValue.h"

namespace firelane {

class CSVTileInfo {
 public:
  static constexpr int TileEmptyKey = 100;
  static constexpr size_t ColumnCount = 10;

  int32_t key() const { return m_key; }
  const std::string& name() const { return m_name; }
  GameValue::TileType type() const { return static_cast<GameValue::TileType>(m_type); }
  GameValue::Direction inDirection() const { return static_cast<GameValue::Direction>(m_inDirection); }
  GameValue::Direction outDirection() const { return static_cast<GameValue::Direction>(m_outDirection); }
  bool isHold() const { return m_isHold; }
  // Composite pattern; "{0}" takes the channel's tile sprite index.
  const std::string& spriteName() const { return m_spriteName; }
  const std::string& hintSpriteName() const { return m_hintSpriteName; }
  int32_t hintRotation() const { return m_hintRotation; }
  int32_t mapToolOrder() const { return m_mapToolOrder; }

  // Fills the record from a table row. A row with too few fields or a number field that does
  // not parse is refused: false, the record unchanged and the reason in error.
  bool Load(const std::vector<std::string>& row, std::string& error);

 private:
  int32_t m_key = 0;
  std::string m_name;
  int32_t m_type = 0;
  int32_t m_inDirection = 0;
  int32_t m_outDirection = 0;
  bool m_isHold = false;
  std::string m_spriteName;
  std::string m_hintSpriteName;
  int32_t m_hintRotation = 0;
  int32_t m_mapToolOrder = 0;
};

}  // namespace firelane
