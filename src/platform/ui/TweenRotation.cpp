/*
 * Blends each Euler angle in a straight line, so 350 to 10 turns back through 180.
 */
#include "platform/ui/TweenRotation.h"

#include <algorithm>

namespace engine {

void TweenRotation::OnUpdate(float f, bool) { SetValue(Vec3::LerpUnclamped(from, to, std::clamp(f, 0.f, 1.f))); }

}  // namespace engine
