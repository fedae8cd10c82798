#pragma once
#include "platform/services/SafeArea.h"

namespace engine {

// A test double: whatever the test sets.
class FakeSafeArea : public SafeArea {
 public:
  FakeSafeArea(int width, int height) : width(width), height(height), area{0, 0, float(width), float(height)} {}
  int screenWidth() const override { return width; }
  int screenHeight() const override { return height; }
  Rect safeArea() const override { return area; }
  int width, height;
  Rect area;
};

}  // namespace engine
