#pragma once
// One channel (level pack) button of the lobby: the pack's name, emblem, stars earned out of
// those possible, and its state. A press opens the pack's stages unless it is locked; a drag
// scrolls the list.
#include <array>
#include <memory>
#include <vector>

#include "rules/CSVChannelInfo.h"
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

class ChannelItem : public engine::Component {
 public:
  enum class State { None = -1, Open = 0, Locked = 1, Clear = 2, ClearPerfect = 3, Max = 4 };
  static constexpr const char* IconSpriteName = "ch_emb_{0:00}_0";
  static constexpr const char* IconSpriteNameClearPerfect = "ch_emb_{0:00}_1";

  // Scene data.
  engine::UILabel* m_goName = nullptr;
  engine::UILabel* m_goStarCount = nullptr;
  engine::UISprite* m_goIcon = nullptr;
  std::vector<engine::Node*> m_goState;  // one decoration per state
  LobbyItemParts m_parts;
  // The sparkle of a pack whose every star is earned (may be absent).
  EffectParticle* m_goClearPerfectEffect = nullptr;

  int idx() const { return m_idx; }
  const std::shared_ptr<const CSVChannelInfo>& csv() const { return m_csv; }
  int channelNum() const { return m_csv ? m_csv->key() : 0; }
  State state() const { return m_state; }

  void Init(int idx, std::shared_ptr<const CSVChannelInfo> csv, engine::UIScrollView* scrollView,
            LobbyStage* parent);
  void SetState(State state);
  void OnClickedItem();

  void Awake() override;

 private:
  int m_idx = 0;
  std::shared_ptr<const CSVChannelInfo> m_csv;
  LobbyStage* m_parent = nullptr;
  State m_state = State::None;
};

}  // namespace firelane
