/*
 * Sums the labels' widths, then places them left to right; the left pivots set in Awake make each
 * x a label's left edge.
 */
#include "widgets/UILabelsPivotCenter.h"

#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"

using namespace engine;

namespace firelane {

void UILabelsPivotCenter::Awake() {
  for (UILabel* l : m_goLabels) {
    if (!l) continue;
    const int row = PivotRow(l->pivot);
    l->pivot = row == 0 ? Pivot::TopLeft : row == 1 ? Pivot::Left : Pivot::BottomLeft;
  }
}

void UILabelsPivotCenter::LateUpdate() {
  float total = 0;
  int n = 0;
  for (UILabel* l : m_goLabels)
    if (l) {
      total += l->printedSize().x;
      ++n;
    }
  if (n == 0) return;
  // Widths 40 and 60 with spacing 10 start at -55 and -5.
  float x = -(total + m_spacing * static_cast<float>(n - 1)) / 2;
  for (UILabel* l : m_goLabels) {
    if (!l) continue;
    l->node()->localPosition.x = x;
    x += l->printedSize().x + m_spacing;
  }
}

}  // namespace firelane
