#pragma once
// Lays several text labels out as one row centred on its own origin, after every frame's
// updates; each label is turned to the left pivot of its own row when created.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class UILabel;
}

namespace firelane {

class UILabelsPivotCenter : public engine::Component {
 public:
  std::vector<engine::UILabel*> m_goLabels;
  float m_spacing = 0;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace firelane
