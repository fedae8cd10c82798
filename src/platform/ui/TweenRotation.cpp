/*
 * Turns a node by blending Euler angles as plain numbers, so 350 to 10 passes through 180, not
 * across 0.
 */
#include "platform/ui/TweenRotation.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenRotation::OnUpdate(float f, bool) { SetValue(Vec3::LerpUnclamped(from, to, std::clamp(f, 0.f, 1.f))); }

// Half a degree a step.
float TweenRotation::StepsAcross() const {
  return std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), std::abs(to.z - from.z)}) / 0.5f;
}

}  // namespace engine
