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

}  // namespace engine
