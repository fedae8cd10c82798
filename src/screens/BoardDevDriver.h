#pragma once
// What the game screen does with the board, reduced to trying a layout in the development
// board scene: open play, let the truck drive the road once it is complete, relay the fire going out to
// the background, and show moves, stars and the next step.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameWaterPipe.h"
#include "localization/ILocalize.h"
#include "platform/core/Component.h"
#include "rules/MapInfo.h"

namespace engine {
class Node;
class UILabel;
}  // namespace engine

namespace firelane {

class GameBg;

class BoardDevDriver : public engine::Component, public IGameWaterPipeParent, public ILocalize {
 public:
  GameWaterPipe* board = nullptr;
  GameBg* bg = nullptr;
  MapInfo map;
  std::shared_ptr<const CSVChannelInfo> channel;
  std::shared_ptr<const StageLayout> layout;
  std::vector<std::pair<engine::IntVec2, engine::IntVec2>> solution;
  // "hint", "swap", "play" (two slides) or "solve" (every slide), shown after a moment.
  std::string pose;
  engine::UILabel* title = nullptr;
  int stageNum = 0;
  engine::UILabel* progress = nullptr;  // moves and stars
  engine::UILabel* prompt = nullptr;    // what to do now
  engine::Node* nextButton = nullptr;   // shown once the fire is out and a next stage exists
  int nextStageNum = 0;
  std::function<void(int)> onNextStage;

  void Restart();
  // A shipped stage's title names its pack, whose name is itself a keyed text.
  void ShowTitle();
  void OnClickedNext();
  void OnClickedUndo();
  void OnClickedHint();
  void OnClickedSwap();
  void OnSolved(const RoadStatus&) override { board->EndGame(); }
  void ShowFireTurnOff() override;
  void OnLocalize(ExLocalization&) override { ShowTitle(); }

  void Start() override;
  void LateUpdate() override;

 private:
  const char* PromptKey() const;
  engine::Routine CoPose();
  int m_shownMoves = -1, m_shownStars = -1;
  std::string m_shownPrompt;
};

}  // namespace firelane
