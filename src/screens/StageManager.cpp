/*
 * Starts the game's managers in order of dependence and then keeps either the lobby or the game
 * screen active. Start runs Init, which ends in the lobby with the logo playing; from then on,
 * screens change through ChangeStage, which activates one node, deactivates the other and
 * initializes the screen shown. Other code reaches both screens through Inst, which is set in
 * Awake and so is ready before Start.
 */
#include "screens/StageManager.h"

#include "ads/AdwareManager.h"
#include "common/Debug.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "common/Const.h"
#include "localization/ExLocalization.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "screens/FadeInOutManager.h"
#include "screens/GameStage.h"
#include "screens/LobbyStage.h"

namespace firelane {

const std::vector<StageManager::BlurPreset>& StageManager::BlurOption() {
  static const std::vector<BlurPreset> presets{{1.0f, 1, 1}, {1.0f, 2, 2}};
  return presets;
}

void StageManager::Awake() {
  m_inst = this;
  if (m_goCameraBlur) m_goCameraBlur->SetEnabled(false);
  if (BlurOption().size() != static_cast<size_t>(BlurType::Max))
    Debug::LogError(Format("[StageManager] Error BlurOption.Length != (int)BlurType.Max! {0}/{1}",
                           static_cast<int>(BlurOption().size()), static_cast<int>(BlurType::Max)));
}

// Clears the shared pointer only if it still refers to this object, so a manager that has since
// replaced it stays registered.
void StageManager::OnDestroy() {
  if (m_inst == this) m_inst = nullptr;
}

// The lobby reads the tables and the saved progress, so both are loaded before it opens. The logo
// comes last because the lobby's Init resets the logo timer.
void StageManager::Init() {
  CSVManager::Inst().Load();
  if (UserData* user = UserData::Inst()) user->Load();
  if (PopupManager* popups = PopupManager::Inst()) popups->Load();
  if (FadeInOutManager* fader = FadeInOutManager::Inst()) fader->Init();
  ChangeStage(Stage::Lobby);
  if (m_goLobbyStage) m_goLobbyStage->ShowLogo();
}

void StageManager::ChangeStage(Stage stage) {
  m_stage = stage;
  switch (stage) {
    case Stage::Lobby:
      if (m_goLobbyStage) m_goLobbyStage->node()->SetActive(true);
      if (m_goGameStage) m_goGameStage->node()->SetActive(false);
      if (m_goLobbyStage) m_goLobbyStage->Init();
      break;
    case Stage::Game:
      if (m_goLobbyStage) m_goLobbyStage->node()->SetActive(false);
      if (m_goGameStage) {
        // The node is activated before Init, so the screen sets itself up while active. Its stage
        // number must already have been given through InitStage.
        m_goGameStage->node()->SetActive(true);
        m_goGameStage->Init();
      }
      ScheduleReminder();
      break;
    default:
      break;
  }
}

void StageManager::ScheduleReminder() {
  engine::LocalNotifications* notifications = engine::LocalNotifications::current();
  if (!notifications) return;
  // Cancelling first keeps reminders from piling up when several stages are played.
  notifications->CancelAll();
  const int r = engine::Random::Range(0, 100);
  const bool even = r % 2 == 0;
  engine::LocalNotification n;
  // An even draw waits 24 hours and an odd one a minute longer, each with its own title: 42 gives
  // 86400 and key 126, 7 gives 86460 and key 127.
  n.delaySeconds = even ? 86400 : 86460;
  n.title = Const::StringKey(even ? 126 : 127);
  // Without a localization instance the title stays the bare key.
  if (ExLocalization* loc = ExLocalization::Instance()) n.title = loc->GetString(n.title);
  n.message.assign(1, ' ');  // a single space: the title alone carries the reminder
  n.accent = {0.f, 0.6f, 1.f, 1.f};
  n.smallIcon = 0;
  n.silent = false;
  notifications->Schedule(n);
}

// Repeated requests for the same blur return early. None is -1, which falls outside the presets
// and switches the blur off.
void StageManager::SetBlur(BlurType blurType) {
  if (blurType == m_blurType) return;
  m_blurType = blurType;
  if (!m_goCameraBlur) return;
  const int idx = static_cast<int>(blurType);
  if (idx < 0 || idx >= static_cast<int>(BlurOption().size())) {
    m_goCameraBlur->SetEnabled(false);
    return;
  }
  const BlurPreset& p = BlurOption()[static_cast<size_t>(idx)];
  // The preset is copied in before the blur is enabled, so it does not start with the previous
  // values.
  m_goCameraBlur->interpolation = p.interpolation;
  m_goCameraBlur->downsample = p.downsample;
  m_goCameraBlur->iterations = p.iterations;
  m_goCameraBlur->SetEnabled(true);
}

// A storage notice key of 0 means there is nothing to tell, and no popup is added.
void StageManager::LateUpdate() {
  if (AdwareManager* ads = AdwareManager::Inst()) ads->InGameBannerShow();
  // Trouble with the saved game is told, not only logged; the notice waits for an open one.
  if (UserData* user = UserData::Inst())
    if (const int key = user->TakeStorageNotice())
      if (PopupManager* popups = PopupManager::Inst()) popups->AddNoticeSimple(Notice::Type::Ok, key, nullptr, true);
}

}  // namespace firelane
