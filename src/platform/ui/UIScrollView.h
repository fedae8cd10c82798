#pragma once
// A clipping panel whose content is dragged: the panel's node moves and its clip offset moves
// back, so the clip region stays put on screen. Released, the content coasts on its momentum
// (dampened on unscaled time) and springs back inside the clip region when it went past an end.
// Items forward their touches through UIDragScrollView (Press, Drag, Scroll).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UIPanel;
class UIWidget;

class UIScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  bool smoothDragStart = true;
  // Past an end, a drag moves the content half as far (and halves the momentum).
  bool iOSDragEmulation = true;
  float scrollWheelFactor = 0.25f;
  float momentumAmount = 35;
  float dampenStrength = 9;
  float springStrength = 8;
  // When set, the content's ends are these widgets (a list's top and footer) rather than every
  // widget under it, so what pulses or hangs over a cell does not move where the list rests.
  std::vector<UIWidget*> extent;

  bool canMoveHorizontally() const { return movement != Movement::Vertical; }
  bool canMoveVertically() const { return movement != Movement::Horizontal; }
  bool isDragging() const { return m_pressed && m_dragStarted; }
  Vec3 currentMomentum() const { return m_momentum; }
  UIPanel* panel() const;
  // The content's bounds in the panel's local space: its extent, or every active widget under it.
  Rect bounds() const;
  // Whether the content is larger than the view along a movable axis.
  bool shouldMove() const;

  // Touch of an item, forwarded by UIDragScrollView (the drag reads UICamera::currentTouch).
  void Press(bool pressed);
  void Drag();
  void Scroll(float delta);

  // The content's top-left corner at the view's top-left corner.
  void ResetPosition();
  void MoveRelative(Vec3 relative);   // panel-local units
  void MoveAbsolute(Vec3 absolute);   // world units
  void DisableSpring();
  // Moves (instantly or by a spring) the content back inside the view. True if it was outside.
  bool RestrictWithinBounds(bool instant);
  bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
  // How far the content must move (panel-local) to be constrained within the view.
  Vec2 ConstrainOffset() const;

  void LateUpdate() override;
  // One LateUpdate step of dt seconds.
  void Advance(float dt);

 private:
  Vec3 TouchWorld() const;
  Vec3 m_lastPos;
  Vec3 m_momentum;
  Vec2 m_dragStartOffset;
  Vec2 m_pressTotalDelta;  // a view pressed in mid-touch measures from there
  float m_scroll = 0;
  bool m_pressed = false;
  bool m_dragStarted = false;
  bool m_shouldMove = false;
};

const char* MovementName(UIScrollView::Movement m);

// NGUI's constrain: smaller content is kept inside the area, larger content made to cover it.
Vec2 ConstrainRect(Vec2 minRect, Vec2 maxRect, Vec2 minArea, Vec2 maxArea);
// Dampens `velocity` over dt and returns the distance it covers meanwhile.
Vec3 SpringDampen(Vec3& velocity, float strength, float dt);

}  // namespace engine
