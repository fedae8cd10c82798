#pragma once
// Glides a panel's node to a target local position on unscaled time, keeping the clip region
// where it was (the clip offset moves the other way). Each frame takes round(dt * 1000)
// one-millisecond steps of Lerp(pos, target, 0.001 * strength); within 0.1 of the target it
// snaps, disables itself and calls onFinished.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Node;

class SpringPanel : public Component {
 public:
  Vec3 target;
  float strength = 10;
  std::function<void()> onFinished;

  // The node's spring (added when missing), aimed at `pos` and enabled; onFinished is cleared.
  static SpringPanel* Begin(Node* node, Vec3 pos, float strength);
  // The spring whose onFinished is running.
  static SpringPanel* current;

  void Update() override;
  // One step of dt seconds (the update uses the frame's unscaled step).
  void Advance(float dt);
};

// NGUI's frame-rate independent approach: the fraction covered in dt by 1 ms steps.
float SpringLerpFactor(float strength, float dt);

}  // namespace engine
