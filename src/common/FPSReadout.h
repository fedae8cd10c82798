#pragma once
// Draws the FPSDisplay's readout on its node over the whole UI while Const.isShowFPS is set.
#include "platform/core/Component.h"
#include "platform/text/ScreenText.h"

namespace firelane {

class FPSReadout : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_overlay = 0;
  engine::ScreenText m_text;
};

}  // namespace firelane
