/*
 * Dresses the result popup from one request at each opening and reports which button ended it.
 * Init lets the base class start the opening, then derives the stars, heading, stage text and
 * button layout from the request. Exit, restart and next go through CloseWith, whose value reaches
 * the opening's callback after the fade; Share only runs its own callback.
 */
#include "popups/GameResultPopup.h"

#include "common/Debug.h"
#include "effects/EffectParticle.h"
#include "rules/GameValue.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace firelane {

void GameResultPopup::Init(int panelDepth, const std::shared_ptr<PopupParam>& param) {
  Popup::Init(panelDepth, param);
  const auto* request = dynamic_cast<const GameResultParam*>(param.get());
  if (!request) {
    Debug::LogError("[GameResultPopup] Init without a GameResultParam");
    return;
  }
  bool perfect = true;
  for (int i = 0; i < 3; ++i) {
    const bool earned = GameValue::IsStar(request->starValue(), i);
    perfect = perfect && earned;
    // Both icon sets are dimmed alike, since the item switch below decides which layout shows.
    for (engine::UISprite* icon : {m_goIconStarItemOn[static_cast<size_t>(i)], m_goIconStarItemOff[static_cast<size_t>(i)]})
      if (icon) icon->SetAlpha(earned ? 1.f : StarAlphaOff);
  }
  if (m_goTop) m_goTop->spriteName = perfect ? SpritePerfect : SpriteClear;
  if (m_goTopLabel) SetKey(*m_goTopLabel, perfect ? m_topKeyPerfect : m_topKeyClear);
  if (m_goClearPerfectEffect) {
    m_goClearPerfectEffect->node()->SetActive(perfect);
    if (perfect) m_goClearPerfectEffect->Play();
  }
  for (engine::UILabel* label : m_goStageNum) {
    if (!label) continue;
    if (!request->stageLabelKey().empty()) {
      SetKey(*label, request->stageLabelKey());
      SetParam(*label, request->stageLabelText());
    } else {
      SetKey(*label, m_stageKey);
      // The remainder is a zero-based place, so stage 203 shows as 4.
      SetParam(*label, request->stageNum() % 100 + 1);
    }
  }
  // Replaced at each opening, so a request without Share drops the previous callback.
  m_onShare = request->onShare();
  if (m_goNext) m_goNext->SetActive(!m_onShare);
  if (m_goShare) m_goShare->SetActive(static_cast<bool>(m_onShare));
  if (m_goItemOn) m_goItemOn->SetActive(request->isItemAdd());
  if (m_goItemOff) m_goItemOff->SetActive(!request->isItemAdd());
}

void GameResultPopup::OnClickedShare() {
  if (m_onShare) m_onShare();
}

void GameResultPopup::CloseWith(GameResultReturn value) {
  // Must precede ClosePopup, which copies m_return into the closing routine.
  m_return = static_cast<int>(value);
  ClosePopup();
}

}  // namespace firelane
