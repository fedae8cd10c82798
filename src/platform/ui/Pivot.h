#pragma once
// The nine anchor points of a widget; the node's origin sits on the pivot.
#include "platform/core/Math.h"

namespace engine {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// (0,0) is the bottom-left corner, (1,1) the top-right.
constexpr Vec2 PivotOffset(Pivot p) {
  const int i = static_cast<int>(p);
  return {static_cast<float>(i % 3) * 0.5f, 1.f - static_cast<float>(i / 3) * 0.5f};
}
// 0 left, 1 centre, 2 right.
constexpr int PivotColumn(Pivot p) { return static_cast<int>(p) % 3; }
// 0 top, 1 middle, 2 bottom.
constexpr int PivotRow(Pivot p) { return static_cast<int>(p) / 3; }

}  // namespace engine
