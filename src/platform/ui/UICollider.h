#pragma once
// The touch area of a node: a rectangle in the node's own frame. The UI camera hits the
// enabled collider with the highest depth whose rectangle and clip contain the finger.
// On a widget's node it takes the widget's rectangle and raycast depth, and every collider is
// clipped by the clip regions of its panels.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UICollider : public Component {
 public:
  Vec2 center;
  Vec2 size{100, 100};
  int depth = 0;  // without a widget: added to the nearest panel's depth * 1000
  // Follow the size and pivot of the widget on this node (when there is one).
  bool fitWidget = true;
  // Overrides of the depth and of the panels' clip test, for touch areas of their own.
  std::function<int()> depthSource;
  std::function<bool(Vec2 world)> clipTest;

  int hitDepth() const;
  // The rectangle (left, bottom, width, height) in the node's frame.
  Rect localRect() const;
  bool ContainsWorld(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled collider in the order they were enabled.
  static const std::vector<UICollider*>& active();

 private:
  static std::vector<UICollider*>& Registry();
};

}  // namespace engine
