#include "scenes/PopupDevScene.h"

#include <cstdio>
#include <memory>

#include "common/Debug.h"
#include "common/Format.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/storage/SettingsStore.h"
#include "popups/GameResultPopup.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "scenes/PopupTemplates.h"

using namespace engine;

namespace firelane {
namespace {

constexpr const char* kNames[] = {"notice", "pause", "option", "exit", "result"};

// Opens the chosen popup once the popups exist, reports what each one returns, and logs the
// saved sound and vibration settings whenever they change, so a scripted run shows them.
class PopupDevDriver : public Component {
 public:
  PopupManager* manager = nullptr;
  PopupDevOptions options;
  int stageNum = 100;

  void Start() override {
    manager->Load();
    Open();
  }
  void Update() override {
    if (Input::GetBackKeyDown() && !manager->TryClosePopupAtLast()) Open();
  }
  void LateUpdate() override {
    const SettingsStore* store = SettingsStore::current();
    if (!store) return;
    const int sound = store->GetInt("SoundOn", 1), vibration = store->GetInt("VibrationOn", 1);
    if (sound == m_loggedSound && vibration == m_loggedVibration) return;
    m_loggedSound = sound;
    m_loggedVibration = vibration;
    Debug::Log(Format("[PopupDev] saved SoundOn {0} VibrationOn {1}", sound, vibration));
  }

 private:
  void Open() {
    const std::string name = options.popup;
    auto report = [name](int ret) { Debug::Log(Format("[PopupDev] {0} returned {1}", name, ret)); };
    if (name == "notice") {
      manager->AddNoticeSimple(Notice::Type::OkCancel, 401, report, false);
    } else if (name == "pause") {
      manager->AddPopup(std::make_shared<PopupParam>(PopupType::GamePause, report), false);
    } else if (name == "option") {
      manager->AddPopup(std::make_shared<PopupParam>(PopupType::Option, report), false);
    } else if (name == "exit") {
      manager->AddPopup(std::make_shared<PopupParam>(PopupType::Exit, report), false);
    } else if (name == "result") {
      manager->AddPopup(std::make_shared<GameResultParam>(PopupType::GameResult, stageNum, options.starValue,
                                                          options.isItemAdd, report),
                        false);
    }
  }
  int m_loggedSound = -1;
  int m_loggedVibration = -1;
};

}  // namespace

bool IsPopupDevName(const std::string& name) {
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

bool BuildPopupDevScene(Scene& scene, const BoardDevOptions& board, const PopupDevOptions& options) {
  if (!IsPopupDevName(options.popup)) {
    std::fprintf(stderr, "firelane: no popup called %s\n", options.popup.c_str());
    return false;
  }
  if (!BuildBoardDevScene(scene, board)) return false;
  Node* uiRoot = scene.Find("UI Root");
  if (!uiRoot) return false;
  Scene::BuildScope scope(scene);
  Node* user = scene.CreateNode("UserData", uiRoot);
  user->AddComponent<UserData>()->Load();
  // The strong preset, the one the popups ask for; off until a popup opens.
  auto* blur = uiRoot->AddComponent<CameraBlur>();
  blur->interpolation = 1;
  blur->downsample = 2;
  blur->iterations = 2;
  blur->SetEnabled(false);
  PopupManager* manager = BuildPopupLayer(scene, uiRoot);
  manager->onBlurRequest = [blur](bool on) { blur->SetEnabled(on); };
  auto* driver = uiRoot->AddComponent<PopupDevDriver>();
  driver->manager = manager;
  driver->options = options;
  driver->stageNum = board.boardSize ? 100 : board.stageNum;
  return true;
}

}  // namespace firelane
