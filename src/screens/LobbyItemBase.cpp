/*
 * Wires up the parts a lobby button shares: Bind points the press area at the list and makes the
 * help icon, which ShowHelp needs before it can show anything.
 */
#include "screens/LobbyItemBase.h"

#include "game/IconHelp.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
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
  // An icon already present is kept, so binding a reused button again adds no second one.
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

}  // namespace firelane
