#include "platform/ui/UIGridCenter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
// The grid's rows, counted without building its child list: this runs every frame.
int Rows(const UIGrid& grid) {
  int n = 0;
  for (auto& c : grid.node()->children())
    if (!c->isDestroyed() && (!grid.hideInactive || c->activeSelf())) ++n;
  const int perLine = std::max(1, grid.maxPerLine);
  return (n + perLine - 1) / perLine;
}
}  // namespace

void UIGridCenter::Start() {
  m_base = node()->localPosition;
  Apply();
}

void UIGridCenter::LateUpdate() {
  if (!grid || !panel) return;
  if (Rows(*grid) == m_rows && panel->clipCenter == m_clipCenter && panel->clipSize == m_clipSize &&
      panel->clipSoftness == m_soft)
    return;
  Apply();
}

void UIGridCenter::Apply() {
  if (!grid || !panel) return;
  m_rows = Rows(*grid);
  m_clipCenter = panel->clipCenter;
  m_clipSize = panel->clipSize;
  m_soft = panel->clipSoftness;
  // In the panel's space with the view at rest: the window inside its soft edges, and the rows
  // where they lie unmoved.
  const float cell = grid->cellHeight;
  const float gridY = grid->node()->localPosition.y;
  const float top = gridY + cell / 2, bottom = gridY - static_cast<float>(std::max(m_rows, 1)) * cell + cell / 2;
  const float windowTop = m_clipCenter.y + m_clipSize.y / 2 - m_soft.y;
  const float windowBottom = m_clipCenter.y - m_clipSize.y / 2 + m_soft.y;
  const float gapTop = windowTop - (m_base.y + top), gapBottom = m_base.y + bottom - windowBottom;
  // Whole units, so that the rows do not shimmer between pixels.
  m_shift = m_rows > 0 ? std::max(0.f, std::round((gapBottom - gapTop) / 2)) : 0.f;
  node()->localPosition = {m_base.x, m_base.y - m_shift, m_base.z};
  if (topSpacer) {
    topSpacer->node()->localPosition = {0, top + m_shift, 0};
    topSpacer->SetDimensions(2, static_cast<int>(m_shift));
  }
}

}  // namespace engine
