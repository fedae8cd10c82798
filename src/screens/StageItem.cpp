/*
 * Shows one stage's progress on a lobby button that can be reused for another stage. Init derives
 * the state from the saved progress, and SetState turns it into the emblem, decoration, stars,
 * help icon and lock sound. A tap passes the button's index to LobbyStage::PlayStage, or shakes
 * the button when it is locked.
 */
#include "screens/StageItem.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "effects/EffectParticle.h"
#include "rules/GameValue.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UISprite.h"
#include "progress/UserData.h"
#include "screens/LobbyStage.h"

namespace firelane {

void StageItem::Awake() {
  if (m_goState.size() != static_cast<size_t>(State::Max))
    Debug::LogError(Format("[StageItem] Error m_goState.Length != (int)State.Max({0}/{1})",
                           static_cast<int>(m_goState.size()), static_cast<int>(State::Max)));
}

// The mark's own active flag is the only record of the selection, so a button without a mark never
// reports itself selected.
bool StageItem::isSelected() const { return m_goSelected && m_goSelected->activeSelf(); }

void StageItem::Init(int idx, int stageNum, engine::UIScrollView* scrollView, LobbyStage* parent) {
  m_idx = idx;
  m_stageNum = stageNum;
  m_parent = parent;
  // Bind comes before SetState, which shows the help icon that Bind creates. The stage number is
  // also set by now, as the emblem and stars depend on it.
  m_parts.Bind(scrollView);
  if (m_goName) SetParam(*m_goName, idx + 1);
  const UserData* user = UserData::Inst();
  // Without user data the stage stays locked. Clear is tested before open, so a cleared stage
  // shows its stars even if it also counts as open.
  State state = State::Locked;
  if (user && user->IsStageClear(stageNum))
    state = user->GetStarCountStage(stageNum) == 3 ? State::ClearPerfect : State::Clear;
  else if (user && user->IsStageOpen(stageNum))
    state = State::Open;
  SetState(state);
  SetSelected(false);
  UpdateItemAdd();
}

void StageItem::SetState(State state) {
  m_state = state;
  const int s = static_cast<int>(state);
  if (s < 0 || s >= static_cast<int>(State::Max)) {
    Debug::LogError(Format("[StageItem] Invalid State:{0}", s));
    return;
  }
  // The emblem's name carries the pack number in two digits: an open stage of pack 3 shows
  // lv_emb_03_1.
  if (m_goIcon)
    m_goIcon->spriteName = Format(IconSpriteName[static_cast<size_t>(s)], GameValue::GetChannelNum(m_stageNum));
  for (size_t i = 0; i < m_goState.size(); ++i)
    if (m_goState[i]) m_goState[i]->SetActive(static_cast<int>(i) == s);
  // Buttons are reused across packs, so a sparkle of the pack before must not stay on.
  if (m_goClearPerfectEffect) {
    if (state == State::ClearPerfect)
      m_goClearPerfectEffect->Play();
    else
      m_goClearPerfectEffect->Stop();
  }
  const UserData* user = UserData::Inst();
  // Each star is looked up by itself, not filled in from a count, so the second can be lit while
  // the first is not. On a cleared stage the second star shows level_face2_1 when earned and
  // level_face2_3 when missed.
  for (int i = 0; i < 3; ++i) {
    IconStarState face = IconStarState::Open;
    if (state == State::Clear || state == State::ClearPerfect)
      face = user && user->IsStarAtStage(m_stageNum, i) ? IconStarState::On : IconStarState::Open;
    else if (state == State::Locked)
      face = IconStarState::Locked;
    if (engine::UISprite* icon = m_goStarIcon[static_cast<size_t>(i)])
      icon->spriteName = Format(IconStarSpriteName[static_cast<size_t>(face)], i + 1);
  }
  m_parts.ShowHelp(state == State::Open);
  m_parts.SetLocked(state == State::Locked);
}

void StageItem::SetSelected(bool isSelected) {
  if (m_goSelected) m_goSelected->SetActive(isSelected);
}

void StageItem::UpdateItemAdd() {
  const UserData* user = UserData::Inst();
  if (m_goItemAdd) m_goItemAdd->SetActive(user && user->IsEnableItemAdd(m_stageNum));
}

void StageItem::OnClickedItem() {
  if (m_state == State::Locked) {
    m_parts.AnswerLockedTap(*this);
    return;
  }
  if (!m_parent) return;
  m_parent->PlayStage(m_idx);
}

}  // namespace firelane
