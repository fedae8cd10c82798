/*
 * Recomputes a size from the root's virtual screen area and writes it to the node's widget, or
 * failing that to its panel's clip region. LateUpdate compares the screen and the dynamic padding
 * with the values Apply stored last; changes to style, initialSize or padding take effect at the
 * next Apply.
 */
#include "platform/ui/UIStretch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
Vec2 ScreenSize(const Node* node) {
  const UIRoot* root = node->GetComponentInParent<UIRoot>();
  if (!root) return {UIRoot::DesignWidth, UIRoot::DesignHeight};
  const Rect a = UIAnchor::ScreenArea(*root, false);
  return {a.width, a.height};
}
}  // namespace

void UIStretch::LateUpdate() {
  const Vec2 screen = ScreenSize(node());
  if (screen != m_lastScreen || (paddingFor && paddingFor(screen) != m_lastPadding)) Apply();
}

void UIStretch::Apply() {
  const Vec2 screen = ScreenSize(node());
  m_lastScreen = screen;
  Vec2 size = screen;
  // For 1080 x 1920 art on a 1080 x 2400 screen, Cover scales by max(1, 1.25) to 1350 x 2400,
  // while Width stays at 1080 x 1920. A non-positive art size falls back to filling.
  if (style != Style::Fill && initialSize.x > 0 && initialSize.y > 0) {
    const float k = style == Style::Cover ? std::max(screen.x / initialSize.x, screen.y / initialSize.y)
                                          : screen.x / initialSize.x;
    size = {initialSize.x * k, initialSize.y * k};
  }
  m_lastPadding = paddingFor ? paddingFor(screen) : Vec2{};
  const Vec2 pad = padding + m_lastPadding;
  // Rounds up so that a fraction of a unit never leaves a gap at an edge.
  size = {std::ceil(size.x + pad.x), std::ceil(size.y + pad.y)};
  if (auto* w = node()->GetComponent<UIWidget>())
    w->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
  else if (auto* p = node()->GetComponent<UIPanel>()) {
    // A list's window keeps its top edge and grows downwards, so its first row stays put.
    const float top = p->clipCenter.y + p->clipSize.y / 2;
    p->clipSize = size;
    // A region centred on 0 that grows from 100 to 300 high keeps its top at 50, so its centre
    // moves to -100.
    p->clipCenter.y = top - size.y / 2;
  }
}

}  // namespace engine
