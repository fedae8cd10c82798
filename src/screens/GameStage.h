#pragma once
// The game screen: takes a stage from the lobby, shows the board of its size, runs it through
// load, the ready animation, play, the truck's drive and the result, offers restart, undo,
// hint, swap and back, records the clear, and goes on to the next stage or back to the lobby.
#include <string>
#include <vector>

#include "rules/GameValue.h"
#include "game/GameWaterPipe.h"
#include "platform/core/Component.h"
#include "screens/SpecialStage.h"

namespace engine {
class Node;
class UILabel;
class UISprite;
}  // namespace engine

namespace firelane {

class EffectParticle;
class GameBg;
class TweenController;
enum class ShowAdResult;

class GameStage : public engine::Component, public IGameWaterPipeParent {
 public:
  enum class State { None = -1, Load = 0, InitStage = 1, Ready = 2, Play = 3, WaitAutoMove = 4, EndGame = 5,
                     ShowResult = 6, Max = 7 };
  static constexpr float WaitTimeReady = 2.0f;

  // The game screen of the stage manager.
  static GameStage* Inst();
  static const char* StateName(State state);

  // Scene data.
  std::vector<engine::Node*> m_goState;  // one per state Load ... ShowResult
  TweenController* m_goReadyAni = nullptr;
  EffectParticle* m_goReadyEffect = nullptr;
  engine::UISprite* m_goReayStartIcon = nullptr;
  std::vector<GameWaterPipe*> m_goGameWaterPipe;  // indexed by GameValue::MapType
  engine::UILabel* m_goLevelNum = nullptr;
  GameBg* m_goGameBg = nullptr;
  engine::Node* m_goItemHintShowAd = nullptr;
  engine::Node* m_goItemHintCount = nullptr;
  engine::UILabel* m_goItemHintCountText = nullptr;
  engine::Node* m_goItemSwapShowAd = nullptr;
  engine::Node* m_goItemSwapCount = nullptr;
  engine::UILabel* m_goItemSwapCountText = nullptr;
  std::vector<engine::Node*> m_goSwapState;  // one per board SwapState

  State state() const { return m_state; }
  float stateTime() const { return m_stateTime; }
  GameValue::MapType mapType() const { return m_mapType; }
  int stageNum() const { return m_stageNum; }
  // The board of the current stage's size; null while the stage has none.
  GameWaterPipe* gameWaterPipe() const;
  // Items were awarded by the last clear.
  bool itemAdded() const { return m_itemAdded; }

  void InitStage(int stageNum);
  // A stage from outside the packs (the puzzle of a day, a code); stageNum() is then 0.
  void InitSpecialStage(SpecialStage stage);
  const SpecialStage& special() const { return m_special; }
  bool isSpecial() const { return m_special.kind != SpecialStage::Kind::None; }
  void Init() { SetState(State::Load); }
  void SetState(State state);

  void OnClickedRestart();
  void OnClickedUndo();
  void OnClickedHint();
  void OnClickedSwap();
  void OnClickedBack();
  void OnCallbackTweenStartEffectEnd();
  // The board's road is complete: the truck drives it and the clear scores its stars.
  void OnSolved(const RoadStatus& road) override;
  void ShowFireTurnOff() override;

  void OnCallbackGameResultPopup(int ret);
  // Hands the stage's code to the platform's share path and says what happened.
  void OnClickedShare();
  void OnCallbackEscape(int ret);
  void OnCallbackShowAdHint(ShowAdResult ret, const std::string& errMsg);
  void OnCallbackShowAdSwap(ShowAdResult ret, const std::string& errMsg);
  void OnCallbackFadeInOutGameStage();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void LoadStage();
  void ChooseBoard();
  void StageClear();
  void UpdateUI();
  void UpdateReadyStartIcon();
  void GoLobby();
  void NoBoardToLobby();
  bool CanUseItem() const;

  State m_state = State::None;
  float m_stateTime = 0;
  engine::Node* m_transReadyEffect = nullptr;
  engine::Node* m_transReadyStartIcon = nullptr;
  GameValue::MapType m_mapType = GameValue::MapType::None;
  int m_stageNum = 0;
  SpecialStage m_special;
  bool m_itemAdded = false;
  int32_t m_solvedStarValue = 0;
  // The counts the badges show, so a frame formats a badge only when its count changed.
  int m_shownHintCount = -1;
  int m_shownSwapCount = -1;
};

}  // namespace firelane
