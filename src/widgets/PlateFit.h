#pragma once
// Keeps a plate a little larger than its label's text.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class UISprite;
class UILabel;
}  // namespace engine

namespace firelane {

class PlateFit : public engine::Component {
 public:
  engine::UISprite* plate = nullptr;
  engine::UILabel* label = nullptr;
  engine::Vec2 padding{56, 28};
  void LateUpdate() override;
};

}  // namespace firelane
