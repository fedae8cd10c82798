#pragma once
// The screen's size and the part of it that no cut-out or rounded corner covers, in screen
// pixels with the origin at the bottom-left corner and y growing upwards.
#include "platform/core/Math.h"

namespace engine {

class SafeArea {
 public:
  virtual ~SafeArea() = default;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual Rect safeArea() const = 0;

  // The service the game uses; null until the application (or a test) installs one.
  static SafeArea* current();
  static void SetCurrent(SafeArea* service);
};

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
