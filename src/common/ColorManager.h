#pragma once
// One colour per channel, set by the scene; channels past the end of the list start over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace firelane {

class ColorManager : public engine::Component {
 public:
  static ColorManager* Inst();

  std::vector<engine::Color> m_levelColor;  // scene data

  // Colour (channelNum - 1) mod n; white when the list is empty.
  engine::Color GetColor(int channelNum) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace firelane
