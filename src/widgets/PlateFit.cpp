#include "widgets/PlateFit.h"

#include <algorithm>

#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace firelane {

void PlateFit::LateUpdate() {
  const engine::Vec2 text = label->printedSize();
  // Never under the plate's slice borders (104 x 92), or its corners would overlap.
  plate->SetDimensions(std::max(110, static_cast<int>(text.x + padding.x)), std::max(96, static_cast<int>(text.y + padding.y)));
}

}  // namespace firelane
