/*
 * Init takes a pack's table row, fills the labels and derives the state from the player's results;
 * SetState then makes the decorations, emblem, help and sparkle match it. The stored state later
 * decides what a tap does: a locked pack answers by itself, and otherwise the lobby is told which
 * index was chosen.
 */
#include "screens/ChannelItem.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "effects/EffectParticle.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UISprite.h"
#include "progress/UserData.h"
#include "screens/LobbyStage.h"

namespace firelane {

void ChannelItem::Awake() {
  // A wrong size is only logged; SetState loops over the size the list really has.
  if (m_goState.size() != static_cast<size_t>(State::Max))
    Debug::LogError(Format("[ChannelItem] Error m_goState.Length != (int)State.Max({0}/{1})",
                           static_cast<int>(m_goState.size()), static_cast<int>(State::Max)));
}

void ChannelItem::Init(int idx, std::shared_ptr<const CSVChannelInfo> csv, engine::UIScrollView* scrollView,
                       LobbyStage* parent) {
  m_idx = idx;
  m_csv = std::move(csv);
  m_parent = parent;
  m_parts.Bind(scrollView);
  // Without a row the labels and the state stay as they were, and channelNum() gives 0.
  if (!m_csv) return;
  const int channel = m_csv->key();
  if (m_goName) {
    SetKey(*m_goName, std::to_string(m_csv->nameKey()));
    SetParam(*m_goName, channel);
  }
  const UserData* user = UserData::Inst();
  const int stars = user ? user->GetStarCountChannel(channel) : 0;
  // Three stars a stage: a pack of 20 stages has 60 to earn.
  const int possible = m_csv->stageCount() * 3;
  if (m_goStarCount) SetParam(*m_goStarCount, stars, possible);
  // The first match wins, so the best result is tested first: a pack that is both clear and open
  // becomes Clear. Without user data a pack that has stages ends up Locked.
  if (stars == possible)
    SetState(State::ClearPerfect);
  else if (user && user->IsChannelClear(channel))
    SetState(State::Clear);
  else if (user && user->IsChannelOpen(channel))
    SetState(State::Open);
  else
    SetState(State::Locked);
}

void ChannelItem::SetState(State state) {
  m_state = state;
  m_parts.SetLocked(state == State::Locked);
  // The index is compared with the state's value, so m_goState must follow the order of the enum.
  for (size_t i = 0; i < m_goState.size(); ++i)
    if (m_goState[i]) m_goState[i]->SetActive(static_cast<int>(i) == static_cast<int>(state));
  const int channel = channelNum();
  if (m_goClearPerfectEffect) {
    if (state == State::ClearPerfect)
      m_goClearPerfectEffect->Play();
    else
      m_goClearPerfectEffect->Stop();
  }
  switch (state) {
    case State::Open:
      if (m_goIcon) m_goIcon->spriteName = Format(IconSpriteName, channel);
      m_parts.ShowHelp(true);
      break;
    case State::Locked:
    case State::Clear:
      if (m_goIcon) m_goIcon->spriteName = Format(IconSpriteName, channel);
      m_parts.ShowHelp(false);
      break;
    case State::ClearPerfect:
      // The perfect emblem is a sprite of its own, whose name ends in _1 instead of _0.
      if (m_goIcon) m_goIcon->spriteName = Format(IconSpriteNameClearPerfect, channel);
      m_parts.ShowHelp(false);
      break;
    default:
      Debug::LogError(Format("[ChannelItem] Invalid State:{0}", static_cast<int>(state)));
      break;
  }
}

void ChannelItem::OnClickedItem() {
  if (m_state == State::Locked) {
    m_parts.AnswerLockedTap(*this);
    return;
  }
  if (!m_parent) return;
  m_parent->SelectChannel(m_idx);
}

}  // namespace firelane
