#pragma once
// The geometry of one board size.
#include "rules/GameValue.h"

namespace firelane {

struct MapInfo {
  GameValue::MapType type = GameValue::MapType::None;
  int32_t width = 0;   // distance between cell centres, virtual pixels
  int32_t height = 0;
  float scale = 1;     // tile content and truck scale, so 4x4 art fits smaller cells
  int32_t countX = 0;
  int32_t countY = 0;
  int32_t moveRange = 0;  // drag distance from which a press becomes a move

  constexpr MapInfo() = default;
  constexpr MapInfo(GameValue::MapType type_, int32_t width_, int32_t height_, float scale_, int32_t countX_,
                    int32_t countY_, int32_t moveRange_)
      : type(type_), width(width_), height(height_), scale(scale_), countX(countX_), countY(countY_),
        moveRange(moveRange_) {}
};

}  // namespace firelane
