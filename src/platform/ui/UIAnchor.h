#pragma once
// Pins its node to a side, a corner or the centre of the virtual screen, optionally inside
// the safe area, and places it again whenever the screen's shape or the safe area changes
// (a resized window, a rotated phone). The node's parent may be anywhere under a UI root.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UIRoot;

// The virtual screen as a root shows it now: the size, and the insets the safe area keeps
// free on each side, in virtual pixels.
struct VirtualScreen {
  Vec2 size{1080, 1920};
  float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
  static VirtualScreen Of(UIRoot* root);
  bool operator==(const VirtualScreen&) const = default;
};

class UIAnchor : public Component {
 public:
  enum class Side { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
  Side side = Side::Center;
  Vec2 offset;  // virtual pixels from the anchor point, y up
  bool insideSafeArea = true;

  // Places the node now.
  void Apply();

  void Start() override { Apply(); }
  void LateUpdate() override;

 private:
  UIRoot* Root();
  UIRoot* m_root = nullptr;
  VirtualScreen m_last;
  bool m_applied = false;
};

}  // namespace engine
