/*
 * Gives the lobby's buttons their shared behaviour. Bind ties the press area to the list's drag
 * scrolling and makes the help icon, so it has to run before ShowHelp, which does nothing without
 * an icon. AnswerLockedTap plays the lock sound and runs CoShake as a routine on the item.
 */
#include "screens/LobbyItemBase.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "game/IconHelp.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIDragScrollView.h"

namespace firelane {

void LobbyItemParts::Bind(engine::UIScrollView* scrollView) {
  if (m_goCollider) {
    engine::Node* n = m_goCollider->node();
    auto* drag = n->GetComponent<engine::UIDragScrollView>();
    if (!drag) drag = n->AddComponent<engine::UIDragScrollView>();
    drag->scrollView = scrollView;
  }
  if (!m_iconHelp && m_parentHelp && m_templateHelp) {
    engine::Node* icon = m_parentHelp->scene()->Instantiate(m_templateHelp, m_parentHelp);
    m_iconHelp = icon->GetComponent<IconHelp>();
  }
}

void LobbyItemParts::ShowHelp(bool show) {
  if (!m_iconHelp) return;
  m_iconHelp->node()->SetActive(show);
  if (show) m_iconHelp->Init();
}

void LobbyItemParts::SetLocked(bool locked) {
  if (!m_goCollider) return;
  if (auto* button = m_goCollider->node()->GetComponent<engine::UIButton>()) button->clickSound = !locked;
}

void LobbyItemParts::AnswerLockedTap(engine::Component& item) {
  if (SoundManager* sound = SoundManager::Inst()) sound->PlaySfx(SoundManager::SoundType::Locked);
  engine::Node* n = item.node();
  // A tap during a shake first puts the item back. Otherwise its displaced position would be saved
  // as the rest position and the button would creep sideways.
  if (m_shaking) {
    item.StopRoutine(m_shake);
    n->localPosition = m_shakeRest;
  }
  m_shakeRest = n->localPosition;
  m_shaking = true;
  m_shake = item.StartRoutine(CoShake(n));
}

engine::Routine LobbyItemParts::CoShake(engine::Node* n) {
  // Three swings that die away, as a head shaken "no".
  for (float t = 0; t < ShakeTime; t += engine::Time::deltaTime) {
    const float k = t / ShakeTime;
    // The sine makes three full turns while k goes from 0 to 1. At k = 1/12 it peaks, and the
    // offset is 14 * 11/12, about 12.8.
    n->localPosition.x = m_shakeRest.x + ShakeWidth * (1 - k) * std::sin(k * 3 * 2 * 3.14159265f);
    engine::FrameActivity::Request(engine::FrameDemand::Full);
    co_await engine::NextFrame{};
  }
  // The last frame seldom lands exactly on the rest position, so it is restored here.
  n->localPosition = m_shakeRest;
  m_shaking = false;
}

}  // namespace firelane
