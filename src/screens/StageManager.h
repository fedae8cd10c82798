#pragma once
// The top of the game scene: runs the start-up sequence, switches between the lobby and the
// game screen, reschedules the daily reminder on every entry to a stage, turns the camera
// blur behind popups on and off, and asks every frame for the bottom banner.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registered.h"

namespace engine {
class CameraBlur;
}

namespace firelane {

class LobbyStage;
class GameStage;

class StageManager : public engine::Component {
 public:
  enum class Stage { Invalid = -1, Lobby = 0, Game = 1 };
  enum class BlurType { None = -1, Weak = 0, Strong = 1, Max = 2 };
  struct BlurPreset {
    float interpolation;
    int downsample;
    int iterations;
  };
  // Indexed by BlurType.
  static const std::vector<BlurPreset>& BlurOption();

  static StageManager* Inst() { return m_inst; }

  // Scene data.
  LobbyStage* m_goLobbyStage = nullptr;
  GameStage* m_goGameStage = nullptr;
  engine::CameraBlur* m_goCameraBlur = nullptr;

  LobbyStage* lobbyStage() const { return m_goLobbyStage; }
  GameStage* gameStage() const { return m_goGameStage; }
  engine::CameraBlur* goCameraBlur() const { return m_goCameraBlur; }
  Stage stage() const { return m_stage; }
  BlurType blurType() const { return m_blurType; }

  // Tables, progress, popups, fader, lobby, logo: each to its end, in that order.
  void Init();
  void ChangeStage(Stage stage);
  void SetBlur(BlurType blurType);

  void Awake() override;
  void Start() override { Init(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ScheduleReminder();

  static inline engine::Registered<StageManager> m_inst;
  Stage m_stage = Stage::Invalid;
  BlurType m_blurType = BlurType::None;
};

}  // namespace firelane
