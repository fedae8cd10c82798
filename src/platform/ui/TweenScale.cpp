/*
 * Blends scales without clamping: 1 to 2 at factor 1.1 gives 2.1.
 */
#include "platform/ui/TweenScale.h"

namespace engine {

void TweenScale::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

}  // namespace engine
