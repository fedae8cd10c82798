/*
 * Places child nodes in cells and then moves the whole block to suit the pivot. The layout runs
 * once at Start, after which the grid disables itself; a later request enables it for one update.
 */
#include "platform/ui/UIGrid.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace engine {
namespace {
Vec2 PivotOffset(UIGrid::Pivot p) {
  switch (p) {
    case UIGrid::Pivot::TopLeft: return {0, 1};
    case UIGrid::Pivot::Top: return {0.5f, 1};
    case UIGrid::Pivot::TopRight: return {1, 1};
    case UIGrid::Pivot::Left: return {0, 0.5f};
    case UIGrid::Pivot::Center: return {0.5f, 0.5f};
    case UIGrid::Pivot::Right: return {1, 0.5f};
    case UIGrid::Pivot::BottomLeft: return {0, 0};
    case UIGrid::Pivot::Bottom: return {0.5f, 0};
    case UIGrid::Pivot::BottomRight: return {1, 0};
  }
  return {0, 1};
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void UIGrid::SetRepositionNow() {
  m_repositionNow = true;
  // Without this Update would not run, as the grid is normally disabled.
  SetEnabled(true);
}

std::vector<Node*> UIGrid::GetChildList() const {
  std::vector<Node*> list;
  for (auto& c : node()->children())
    if (!c->isDestroyed() && (!hideInactive || c->activeSelf())) list.push_back(c.get());
  return list;
}

void UIGrid::Reposition() {
  const auto list = GetChildList();
  // x counts along a line and y counts lines, whichever way the lines run. With maxPerLine 3 the
  // fourth child gets x = 0, y = 1; with 0 nothing wraps.
  int x = 0, y = 0, maxX = 0, maxY = 0;
  for (Node* t : list) {
    const float z = t->localPosition.z;
    t->localPosition = arrangement == Arrangement::Horizontal ? Vec3{cellWidth * x, -cellHeight * y, z}
                                                              : Vec3{cellWidth * y, -cellHeight * x, z};
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    if (++x >= maxPerLine && maxPerLine > 0) {
      x = 0;
      ++y;
    }
  }
  if (pivot == Pivot::TopLeft) return;
  // The block is measured between cell origins, not outer edges. Three columns of 200 have maxX =
  // 2 and span 400, so a centred pivot gives fx = 200 and the columns land at -200, 0 and 200.
  const Vec2 po = PivotOffset(pivot);
  float fx, fy;
  if (arrangement == Arrangement::Horizontal) {
    fx = Lerp(0, maxX * cellWidth, po.x);
    fy = Lerp(-maxY * cellHeight, 0, po.y);
  } else {
    fx = Lerp(0, maxY * cellWidth, po.x);
    fy = Lerp(-maxX * cellHeight, 0, po.y);
  }
  for (Node* t : list) {
    t->localPosition.x -= fx;
    t->localPosition.y -= fy;
  }
}

void UIGrid::Start() {
  Reposition();
  SetEnabled(false);
}

void UIGrid::Update() {
  if (!m_repositionNow) return;
  m_repositionNow = false;
  Reposition();
  SetEnabled(false);
}

}  // namespace engine
