/*
 * Fits a line to a label's printed width; LateUpdate detects changes and UpdateUI sizes and places
 * the line.
 */
#include "widgets/UILabelStrikeThrough.h"

#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

using namespace engine;

namespace firelane {

void UILabelStrikeThrough::LateUpdate() {
  if (!m_goLabel) return;
  const float w = m_goLabel->printedSize().x;
  if (w != m_lastTextWidth || m_spacingFront != m_lastSpacingFront || m_spacingEnd != m_lastSpacingEnd) UpdateUI();
}

void UILabelStrikeThrough::UpdateUI() {
  if (!m_goLabel || !m_goStrikeThrough) return;
  const float w = m_goLabel->printedSize().x;
  // Recorded before the empty-text exit, so an empty label isn't processed again each frame.
  m_lastTextWidth = w;
  m_lastSpacingFront = m_spacingFront;
  m_lastSpacingEnd = m_spacingEnd;
  Node* line = m_goStrikeThrough->node();
  if (w == 0) {
    line->SetActive(false);
    return;
  }
  line->SetActive(true);
  m_goStrikeThrough->width = static_cast<int>(w + m_spacingFront + m_spacingEnd);
  Vec3 pos = m_goLabel->node()->localPosition;
  const int column = PivotColumn(m_goLabel->pivot);
  // Finds the text's middle from the pivot: for a 100 wide text at x 50, a left pivot gives 100
  // and a right pivot 0.
  if (column == 0) pos.x += w / 2;
  if (column == 2) pos.x -= w / 2;
  line->localPosition = pos;
}

}  // namespace firelane
