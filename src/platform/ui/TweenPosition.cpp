#include "platform/ui/TweenPosition.h"

namespace engine {

void TweenPosition::OnUpdate(float f, bool) { SetValue(from * (1 - f) + to * f); }

}  // namespace engine
