#pragma once
// The size in pixels of what the game draws into (the window's drawable, or the screenshot's
// surface). The window or the screenshot runner sets it; the UI root reads it.

namespace engine {

class Screen {
 public:
  static inline int width = 1080;
  static inline int height = 1920;
  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
};

}  // namespace engine
