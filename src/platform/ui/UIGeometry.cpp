/*
 * Appends polygons to one flat vertex array and records each one's vertex count, which is how a
 * reader finds where the next begins.
 */
#include "platform/ui/UIGeometry.h"

namespace engine {

void UIGeometry::AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
  // Empty or inverted rectangles add nothing.
  if (x1 <= x0 || y1 <= y0) return;
  // Clockwise from the top left; v0 goes with y1.
  vertices.push_back({{x0, y1}, {u0, v0}, c});
  vertices.push_back({{x1, y1}, {u1, v0}, c});
  vertices.push_back({{x1, y0}, {u1, v1}, c});
  vertices.push_back({{x0, y0}, {u0, v1}, c});
  polygonSizes.push_back(4);
}

void UIGeometry::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  polygonSizes.push_back(3);
}

}  // namespace engine
