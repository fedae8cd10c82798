/*
 * Places two objects at the ends of a label's text; LateUpdate calls UpdateUI only when a recorded
 * measure differs.
 */
#include "widgets/UILabelPivotCenter.h"

#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"

using namespace engine;

namespace firelane {

void UILabelPivotCenter::LateUpdate() {
  if (!m_goLabel) return;
  const float w = m_goLabel->printedSize().x;
  if (w != m_lastTextWidth || m_spacingFront != m_lastSpacingFront || m_spacingEnd != m_lastSpacingEnd) UpdateUI();
}

void UILabelPivotCenter::UpdateUI() {
  if (!m_goLabel) return;
  const float w = m_goLabel->printedSize().x;
  m_lastTextWidth = w;
  m_lastSpacingFront = m_spacingFront;
  m_lastSpacingEnd = m_spacingEnd;
  float front = 0, end = 0;
  // Positions count from the label's pivot point. For width 100 and spacings of 10, front and end
  // are -10 and 110 (left), -60 and 60 (centre), or -110 and 10 (right).
  switch (PivotColumn(m_goLabel->pivot)) {
    case 0: front = -m_spacingFront; end = w + m_spacingEnd; break;
    case 1: front = -w / 2 - m_spacingFront; end = w / 2 + m_spacingEnd; break;
    default: front = -w - m_spacingFront; end = m_spacingEnd; break;
  }
  if (m_goFront) m_goFront->localPosition.x = front;
  if (m_goEnd) m_goEnd->localPosition.x = end;
}

}  // namespace firelane
