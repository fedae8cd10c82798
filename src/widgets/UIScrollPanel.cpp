/*
 * Measures and moves a scrolled panel relative to the position recorded in Awake, which must
 * therefore run before the panel is moved.
 */
#include "widgets/UIScrollPanel.h"

#include "platform/core/Node.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

using namespace engine;

namespace firelane {

void UIScrollPanel::Awake() {
  if (m_goScrollPanel) m_panelPos = m_goScrollPanel->node()->localPosition;
}

void UIScrollPanel::Init(Vec3 posAdd) {
  // A newer request replaces one still waiting for its frame.
  StopRoutine(m_init);
  m_init = StartRoutine(CoInit(posAdd));
}

Routine UIScrollPanel::CoInit(Vec3 posAdd) {
  co_await NextFrame{};
  if (m_goScrollView) m_goScrollView->ResetPosition();
  if (m_goScrollPanel) SpringPanel::Begin(m_goScrollPanel->node(), m_panelPos + posAdd, SpringStrength);
}

void UIScrollPanel::ResetPosition() {
  if (!m_goScrollView || !m_goScrollPanel) return;
  // A running spring would otherwise go on moving the panel after the jump.
  m_goScrollView->DisableSpring();
  // The move is the difference back to the start: from 120 with start 0, it is -120.
  m_goScrollView->MoveRelative(m_panelPos - m_goScrollPanel->node()->localPosition);
}

Vec3 UIScrollPanel::panelPosMove() const {
  return m_goScrollPanel ? m_goScrollPanel->node()->localPosition - m_panelPos : Vec3{};
}

}  // namespace firelane
