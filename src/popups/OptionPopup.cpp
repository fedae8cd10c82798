/*
 * Flips the sound and vibration settings in UserData and shows each one by activating one node of
 * a pair. A press changes and saves the setting without touching the nodes, which follow at the
 * next UpdateSwitches.
 */
#include "popups/OptionPopup.h"

#include "audio/SoundManager.h"
#include "common/Debug.h"
#include "platform/core/Node.h"
#include "progress/UserData.h"

namespace firelane {
namespace {
void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}
}  // namespace

void OptionPopup::Init(int panelDepth, const std::shared_ptr<PopupParam>& param) {
  Popup::Init(panelDepth, param);
  UpdateSwitches();
}

void OptionPopup::UpdateSwitches() {
  const UserData* user = UserData::Inst();
  // Without user data the switches keep their current look.
  if (!user) return;
  Show(m_goSoundOn, user->soundOn());
  Show(m_goSoundOff, !user->soundOn());
  Show(m_goVibrationOn, user->vibrationOn());
  Show(m_goVibrationOff, !user->vibrationOn());
}

void OptionPopup::OnClickedSoundOnOff() {
  UserData* user = UserData::Inst();
  if (!user) {
    Debug::LogError("[OptionPopup] OnClickedSoundOnOff without UserData");
    return;
  }
  user->setSoundOn(!user->soundOn());
  user->Save();
  // One setting drives both music and effects. It is already saved at this point, so it holds even
  // when no sound manager exists.
  if (SoundManager* sound = SoundManager::Inst()) {
    sound->SetEnableBgm(user->soundOn());
    sound->SetEnableSfx(user->soundOn());
  }
}

void OptionPopup::OnClickedVibrationOnOff() {
  UserData* user = UserData::Inst();
  if (!user) {
    Debug::LogError("[OptionPopup] OnClickedVibrationOnOff without UserData");
    return;
  }
  user->setVibrationOn(!user->vibrationOn());
  user->Save();
}

}  // namespace firelane
