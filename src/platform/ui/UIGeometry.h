#pragma once
// What a widget draws, in its node's local space (y up): convex polygons of one texture.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

struct UIVertex {
  Vec2 pos;
  Vec2 uv;  // texture coordinates, v down
  Color color;
};

class UIGeometry {
 public:
  Texture* texture = nullptr;
  std::vector<UIVertex> vertices;
  std::vector<uint8_t> polygonSizes;

  void Clear() {
    texture = nullptr;
    vertices.clear();
    polygonSizes.clear();
  }
  // A rectangle from (x0,y0) to (x1,y1) with uv (u0,v0) at the top-left and (u1,v1) at the
  // bottom-right (x0 < x1, y0 < y1, y up).
  void AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
};

// Set by the drawer for the widget being filled.
struct UIFillContext {
  float pixelScale = 1;   // screen pixels per local unit, for sharp text
  float screenScale = 1;  // screen pixels per unit at the root, whatever the nodes' own scales
};

}  // namespace engine
