#pragma once
// The touch area of a node: a rectangle in the node's own frame. The UI camera hits the
// enabled collider with the highest depth whose rectangle and clip contain the finger.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UICollider : public Component {
 public:
  Vec2 center;
  Vec2 size{100, 100};
  int depth = 0;
  // Set by the widget layer: the live hit depth (widget depth + panel depth * 1000) and the
  // clip test of the enclosing panels. Without them `depth` is used and nothing clips.
  std::function<int()> depthSource;
  std::function<bool(Vec2 world)> clipTest;

  int hitDepth() const { return depthSource ? depthSource() : depth; }
  bool ContainsWorld(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled collider in the order they were enabled.
  static const std::vector<UICollider*>& active();

 private:
  static std::vector<UICollider*>& Registry();
};

}  // namespace engine
