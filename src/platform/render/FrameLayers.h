#pragma once
// Layers that sit over the game's UI as a platform's own views do (an ads SDK's banner and
// full-screen ads): drawn after the UI in every frame, in screen pixels, and asked first about
// every touch, so a touch a layer takes never reaches the UI.
#include <functional>

namespace engine {

class Renderer;

struct LayerTouch {
  enum class Phase { Down, Move, Up, Scroll };
  Phase phase = Phase::Down;
  int id = 0;        // finger id; the mouse is -1
  float x = 0, y = 0;  // screen pixels, origin top left
};

struct FrameLayer {
  std::function<void(Renderer&)> draw;
  // True when the layer takes the touch; may be empty.
  std::function<bool(const LayerTouch&)> touch;
};

class FrameLayers {
 public:
  // Layers draw in the order they were added; the last one added is asked first about touches.
  static int Add(FrameLayer layer);
  static void Remove(int id);
  // The frame calls these: after the UI, before presenting; and for every touch before the UI.
  static void DrawOverlays(Renderer& renderer);
  static bool TakeTouch(const LayerTouch& touch);
};

}  // namespace engine
