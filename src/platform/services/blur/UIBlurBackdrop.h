#pragma once
// Marks where the camera blur lies in the draw order: a widget with no geometry that, put
// first in a popup's panel, sends everything drawn before that panel (the panels of lower
// depth and the roots before) through the active CameraBlur, and draws the popup sharp over it.
#include <climits>

#include "platform/ui/UIWidget.h"

namespace engine {

class Node;

class UIBlurBackdrop : public UIWidget {
 public:
  // Below every other widget of its panel.
  static constexpr int BackdropDepth = INT_MIN / 2;
  UIBlurBackdrop();
  // Adds a backdrop on a new child of the panel's node.
  static UIBlurBackdrop* AddTo(Node* panelNode);
};

}  // namespace engine
