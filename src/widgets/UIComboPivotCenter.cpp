/*
 * Lays out a row around its own origin. LateUpdate compares the settings and the label's width
 * with those of the last layout and calls UpdateUI on a difference, so the setters need only store
 * a value.
 */
#include "widgets/UIComboPivotCenter.h"

#include "platform/core/Node.h"
#include "platform/ui/UIWidget.h"
#include "widgets/UIImageLabel.h"

using namespace engine;

namespace firelane {

void UIComboPivotCenter::LateUpdate() {
  if (!m_goLabel) return;
  if (m_textScale != m_lastTextScale || m_goLabel->width() != m_lastTextWidth || m_spacingFront != m_lastSpacingFront ||
      m_spacingEnd != m_lastSpacingEnd || m_color != m_lastColor)
    UpdateUI();
}

void UIComboPivotCenter::UpdateUI() {
  if (!m_goLabel) return;
  const float w = m_goLabel->width();
  m_lastTextScale = m_textScale;
  m_lastTextWidth = w;
  m_lastSpacingFront = m_spacingFront;
  m_lastSpacingEnd = m_spacingEnd;
  m_lastColor = m_color;
  if (m_goFront) m_goFront->color = m_color;
  if (m_goEnd) m_goEnd->color = m_color;
  const float s = m_textScale;
  float fw = 0, ew = 0;
  if (m_goFront) {
    // Spacing grows with the text scale, while the icon keeps its own width.
    fw = m_spacingFront * s + static_cast<float>(m_goFront->width);
    m_goFront->pivot = Pivot::Left;
  }
  if (m_goEnd) {
    ew = m_spacingEnd * s + static_cast<float>(m_goEnd->width);
    m_goEnd->pivot = Pivot::Right;
  }
  // With a 100 wide label at scale 1 and 20 wide icons spaced by 5, total is 150: the front icon's
  // left edge is at -75, a left-pivot label at -50.
  const float total = w * s + fw + ew;
  float labelX = 0;
  if (m_goLabel->pivot() == UIImageLabel::Pivot::Left) labelX = fw - total / 2;
  if (m_goLabel->pivot() == UIImageLabel::Pivot::Right) labelX = total / 2 - ew;
  m_goLabel->node()->localPosition.x = labelX;
  if (m_goFront) m_goFront->node()->localPosition.x = -total / 2;
  if (m_goEnd) m_goEnd->node()->localPosition.x = total / 2;
  m_goLabel->node()->localScale = {s, s, 1};
}

}  // namespace firelane
