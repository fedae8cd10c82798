#pragma once
// The options popup: sound and vibration switches. The switches follow the player's settings
// every frame while open; each press inverts a setting and saves it.
#include "popups/Popup.h"

namespace engine {
class Node;
}

namespace firelane {

class OptionPopup : public Popup {
 public:
  // Scene data: the on and off looks of the two switches.
  engine::Node* m_goSoundOn = nullptr;
  engine::Node* m_goSoundOff = nullptr;
  engine::Node* m_goVibrationOn = nullptr;
  engine::Node* m_goVibrationOff = nullptr;

  void Init(int panelDepth, const std::shared_ptr<PopupParam>& param) override;
  void OnClickedSoundOnOff();
  void OnClickedVibrationOnOff();
  void UpdateSwitches();

  void LateUpdate() override { UpdateSwitches(); }
};

}  // namespace firelane
