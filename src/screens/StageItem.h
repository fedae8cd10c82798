#pragma once
// One stage button of the lobby: the stage's position in its pack, an emblem, three star
// faces, the selection mark, the mark of a stage whose first clear awards items, and its
// state. A press starts the stage unless it is locked; a drag scrolls the grid.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "screens/LobbyItemBase.h"

namespace engine {
class Node;
class UILabel;
class UISprite;
class UIScrollView;
}  // namespace engine

namespace firelane {

class EffectParticle;
class LobbyStage;

class StageItem : public engine::Component {
 public:
  enum class State { None = -1, Open = 0, Locked = 1, Clear = 2, ClearPerfect = 3, Max = 4 };
  enum class IconStarState { On = 0, Open = 1, Locked = 2, Max = 3 };

  // Emblem formats by state and star-face formats by IconStarState.
  std::array<std::string, 4> IconSpriteName{"lv_emb_{0:00}_1", "lv_emb_{0:00}_0", "lv_emb_{0:00}_2",
                                            "lv_emb_{0:00}_3"};
  std::array<std::string, 3> IconStarSpriteName{"level_face{0}_1", "level_face{0}_3", "level_face{0}_2"};

  // Scene data.
  engine::UILabel* m_goName = nullptr;
  std::vector<engine::Node*> m_goState;  // one decoration per state
  engine::UISprite* m_goIcon = nullptr;
  std::array<engine::UISprite*, 3> m_goStarIcon{};
  engine::Node* m_goSelected = nullptr;
  engine::Node* m_goItemAdd = nullptr;
  EffectParticle* m_goClearPerfectEffect = nullptr;
  LobbyItemParts m_parts;

  int idx() const { return m_idx; }
  int stageNum() const { return m_stageNum; }
  State state() const { return m_state; }
  bool isSelected() const;

  void Init(int idx, int stageNum, engine::UIScrollView* scrollView, LobbyStage* parent);
  void SetState(State state);
  void SetSelected(bool isSelected);
  void UpdateItemAdd();
  void OnClickedItem();

  void Awake() override;
  // The item mark follows progress made while the lobby shows.
  void LateUpdate() override { UpdateItemAdd(); }

 private:
  int m_idx = 0;
  int m_stageNum = 0;
  LobbyStage* m_parent = nullptr;
  State m_state = State::None;
};

}  // namespace firelane
