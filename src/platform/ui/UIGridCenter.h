#pragma once
// Keeps a vertical list's grid in the middle of its scroll view's window while the rows are
// fewer than the window holds (a pack's stages on a tall phone); a longer list starts at the
// window's top as before. It moves the grid's parent, the list's content, and stretches a clear
// widget above the first row so the content's top, where the view rests and resets to, stays put.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UIGrid;
class UIPanel;
class UIWidget;

class UIGridCenter : public Component {
 public:
  UIGrid* grid = nullptr;      // a child of this node, its first row's centre at the grid's origin
  UIPanel* panel = nullptr;    // the clipping panel the content lies in
  UIWidget* topSpacer = nullptr;  // a clear widget of this node, pivot at its top
  // How far the content moved down, in the panel's units.
  float shift() const { return m_shift; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();
  Vec3 m_base{};
  float m_shift = 0;
  int m_rows = -1;
  Vec2 m_clipCenter, m_clipSize, m_soft;
};

}  // namespace engine
