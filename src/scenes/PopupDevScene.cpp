/*
 * Builds the ordinary game scene and adds a driver that steers it to one popup without any input.
 * BuildPopupDevScene checks the name and hands the options to the driver, whose per-frame update
 * first switches to the game screen and later opens the popup. Two one-way flags keep each step
 * from running twice. Alongside this the driver writes popup results and settings changes to the
 * log.
 */
#include "scenes/PopupDevScene.h"

#include <cstdio>
#include <memory>

#include "common/Debug.h"
#include "common/Format.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "popups/GameResultPopup.h"
#include "popups/PopupManager.h"
#include "scenes/GameScene.h"
#include "screens/FadeInOutManager.h"
#include "screens/GameStage.h"
#include "screens/LobbyStage.h"
#include "screens/StageManager.h"

using namespace engine;

namespace firelane {
namespace {

// A name added here also needs a branch in Open, which does nothing for a name it does not
// recognise.
constexpr const char* kNames[] = {"notice", "pause", "option", "exit", "result"};

// After the start-up sequence goes to the stage's game screen, opens the chosen popup once play
// has begun, reports what each opening returns, and logs the saved sound and vibration settings
// whenever they change, so a scripted run shows them.
class PopupDevDriver : public Component {
 public:
  PopupDevOptions options;

  // The managers and stages may not exist in the first frames, so the steps wait until all of them
  // do. Settings are logged before that test and do not depend on it.
  void LateUpdate() override {
    LogSettings();
    StageManager* stages = StageManager::Inst();
    PopupManager* popups = PopupManager::Inst();
    if (!stages || !stages->lobbyStage() || !stages->gameStage() || !popups) return;
    if (!m_started) {
      m_started = true;
      // The logo draws over the screens, so it is hidden by hand here; a lobby without one is
      // accepted.
      if (LobbyStage* lobby = stages->lobbyStage(); lobby->m_goLogo) lobby->m_goLogo->SetActive(false);
      stages->lobbyStage()->SetLastStageNum(options.stageNum);
      // The stage is set up before the switch, so the game screen has its stage when it is shown.
      stages->gameStage()->InitStage(options.stageNum);
      stages->ChangeStage(StageManager::Stage::Game);
      return;
    }
    // Waits for both play and the end of the fade, so the popup does not open under the fader.
    // Having no fader counts as not fading.
    const FadeInOutManager* fader = FadeInOutManager::Inst();
    if (m_opened || stages->gameStage()->state() != GameStage::State::Play || (fader && fader->isPlaying())) return;
    m_opened = true;
    Open(*popups);
  }

 private:
  void Open(PopupManager& popups) const {
    const std::string name = options.popup;
    // Takes a copy of the name because the callback runs when the popup returns, after Open has
    // ended.
    auto report = [name](int ret) { Debug::Log(Format("[PopupDev] {0} returned {1}", name, ret)); };
    if (name == "notice") {
      popups.AddNoticeSimple(Notice::Type::OkCancel, 401, report, false);
    } else if (name == "pause") {
      popups.AddPopup(std::make_shared<PopupParam>(PopupType::GamePause, report), false);
    } else if (name == "option") {
      popups.AddPopup(std::make_shared<PopupParam>(PopupType::Option, report), false);
    } else if (name == "exit") {
      popups.AddPopup(std::make_shared<PopupParam>(PopupType::Exit, report), false);
    } else if (name == "result") {
      popups.AddPopup(std::make_shared<GameResultParam>(PopupType::GameResult, options.stageNum, options.starValue,
                                                        options.isItemAdd, report),
                      false);
    }
  }
  void LogSettings() {
    const SettingsStore* store = SettingsStore::current();
    if (!store) return;
    const int sound = store->GetInt("SoundOn", 1), vibration = store->GetInt("VibrationOn", 1);
    if (sound == m_loggedSound && vibration == m_loggedVibration) return;
    m_loggedSound = sound;
    m_loggedVibration = vibration;
    Debug::Log(Format("[PopupDev] saved SoundOn {0} VibrationOn {1}", sound, vibration));
  }

  bool m_started = false;
  bool m_opened = false;
  // -1 stands for nothing logged yet. The defaults read from the store are 1, so the first reading
  // differs and is logged once even if nothing is ever changed.
  int m_loggedSound = -1;
  int m_loggedVibration = -1;
};

}  // namespace

bool IsPopupDevName(const std::string& name) {
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

bool BuildPopupDevScene(Scene& scene, const PopupDevOptions& options) {
  // Tested before anything is built, so an unknown name leaves the scene untouched.
  if (!IsPopupDevName(options.popup)) {
    std::fprintf(stderr, "firelane: no popup called %s\n", options.popup.c_str());
    return false;
  }
  BuildGameScene(scene);
  Scene::BuildScope scope(scene);
  scene.CreateNode("PopupDev")->AddComponent<PopupDevDriver>()->options = options;
  return true;
}

}  // namespace firelane
