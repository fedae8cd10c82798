/*
 * Moves a panel's content by shifting its node and shifting the clip offset the opposite way.
 * Press records the starting point and stops earlier motion, Drag turns touch movement into node
 * movement and builds momentum, and Scroll stores wheel push. Advance, run from LateUpdate, spends
 * momentum and wheel push once the touch is released. Moves made here go through MoveRelative,
 * except the rounding in Press and the placement in ResetPosition, and ConstrainOffset tells how
 * far the content lies outside its limits.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/FrameActivity.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {
// The toolkit's world spans 2 units over the design height; ours is virtual pixels. Its
// world-unit constants (the momentum's rest threshold, the wheel's push) are scaled by this.
constexpr float kPixelsPerToolkitUnit = UIRoot::DesignHeight * 0.5f;
}  // namespace

const char* MovementName(UIScrollView::Movement m) {
  switch (m) {
    case UIScrollView::Movement::Horizontal: return "Horizontal";
    case UIScrollView::Movement::Vertical: return "Vertical";
    case UIScrollView::Movement::Unrestricted: return "Unrestricted";
  }
  // Reached only by a value outside the enumerators, such as a bad cast.
  return "Unknown";
}

// Content larger than the area widens the area by the excess on both sides, which turns "stay
// inside" into "keep covering". For content 50..350 and area 0..100 the excess is 200, the area
// becomes -200..300, and the offset is -50, leaving the content at 0..300.
Vec2 ConstrainRect(Vec2 minRect, Vec2 maxRect, Vec2 minArea, Vec2 maxArea) {
  Vec2 offset;
  const float contentX = maxRect.x - minRect.x, contentY = maxRect.y - minRect.y;
  const float areaX = maxArea.x - minArea.x, areaY = maxArea.y - minArea.y;
  if (contentX > areaX) {
    const float diff = contentX - areaX;
    minArea.x -= diff;
    maxArea.x += diff;
  }
  if (contentY > areaY) {
    const float diff = contentY - areaY;
    minArea.y -= diff;
    maxArea.y += diff;
  }
  if (minRect.x < minArea.x) offset.x += minArea.x - minRect.x;
  if (maxRect.x > maxArea.x) offset.x -= maxRect.x - maxArea.x;
  if (minRect.y < minArea.y) offset.y += minArea.y - minRect.y;
  if (maxRect.y > maxArea.y) offset.y -= maxRect.y - maxArea.y;
  return offset;
}

// Velocity shrinks by the factor f each millisecond, and the distance is the integral of that
// decay, so the result depends little on how time is cut into frames. With strength 9 and 16 ms, f
// is 0.991, velocity keeps about 0.865 of itself and the distance is about 0.894 times the old
// velocity. Strength must lie strictly between 0 and 1000, or the logarithm is zero or undefined.
// A long stall counts as at most one second.
Vec3 SpringDampen(Vec3& velocity, float strength, float dt) {
  dt = std::min(dt, 1.f);
  const float f = 1.f - strength * 0.001f;
  const int ms = static_cast<int>(std::lround(dt * 1000.f));
  const float total = std::pow(f, static_cast<float>(ms));
  const Vec3 covered = velocity * ((total - 1.f) / std::log(f));
  velocity = velocity * total;
  return covered * 0.06f;
}

UIPanel* UIScrollView::panel() const { return node()->GetComponent<UIPanel>(); }

// Takes world corners back into this node's space, so scaled or rotated widgets still give an
// axis-aligned box. Disabled widgets are skipped, even those listed in extent; with none left the
// result is a zero rect.
Rect UIScrollView::bounds() const {
  Node* n = node();
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  bool any = false;
  const std::vector<UIWidget*> widgets = extent.empty() ? n->GetComponentsInChildren<UIWidget>() : extent;
  for (UIWidget* w : widgets) {
    if (!w->enabled()) continue;
    for (const Vec3& c : w->worldCorners()) {
      const Vec3 p = n->InverseTransformPoint(c);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
      any = true;
    }
  }
  if (!any) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

// Compares edges, not sizes: content small enough to fit still counts as movable while it sits
// past an edge. With a clip of -500..500 and softness 10, content at -480..480 does not move.
bool UIScrollView::shouldMove() const {
  if (!disableDragIfFits) return true;
  const UIPanel* p = panel();
  if (!p) return false;
  const Rect clip = p->finalClipRect();
  const Rect b = bounds();
  const Vec2 soft = p->clipSoftness;
  if (canMoveHorizontally() && (b.x < clip.x + soft.x || b.xMax() > clip.xMax() - soft.x)) return true;
  if (canMoveVertically() && (b.y < clip.y + soft.y || b.yMax() > clip.yMax() - soft.y)) return true;
  return false;
}

Vec2 UIScrollView::ConstrainOffset() const {
  const UIPanel* p = panel();
  if (!p) return {};
  const Rect b = bounds();
  const Rect clip = p->finalClipRect();
  Vec2 minArea{clip.x, clip.y}, maxArea{clip.xMax(), clip.yMax()};
  // The limits shrink by the softness so that content at rest has its ends clear of the fading
  // edge: a clip of 0..100 with softness 10 constrains to 10..90.
  if (p->clipping == UIClipping::SoftClip) {
    minArea += p->clipSoftness;
    maxArea -= p->clipSoftness;
  }
  return ConstrainRect({b.x, b.y}, {b.xMax(), b.yMax()}, minArea, maxArea);
}

// Without a camera or touch it returns the last position, which makes the drag offset zero instead
// of a jump.
Vec3 UIScrollView::TouchWorld() const {
  const UICamera* cam = UICamera::current ? UICamera::current : UICamera::main();
  const MouseOrTouch* t = UICamera::currentTouch;
  if (!cam || !t) return m_lastPos;
  const Vec2 screen = smoothDragStart ? t->pos - m_dragStartOffset : t->pos;
  return cam->ScreenToWorldPoint(screen);
}

void UIScrollView::Press(bool pressed) {
  if (smoothDragStart && pressed) {
    m_dragStarted = false;
    m_dragStartOffset = {};
  }
  if (!isActiveAndEnabled()) return;
  // Decided at press time and read by Drag; content that need not move leaves here before a press
  // is recorded.
  m_shouldMove = shouldMove();
  if (!m_shouldMove) return;
  m_pressed = pressed;
  if (pressed) {
    m_momentum = {};
    m_scroll = 0;
    DisableSpring();
    const UICamera* cam = UICamera::current ? UICamera::current : UICamera::main();
    m_pressTotalDelta = {};
    if (cam && UICamera::currentTouch) {
      m_lastPos = cam->ScreenToWorldPoint(UICamera::currentTouch->pos);
      m_pressTotalDelta = UICamera::currentTouch->totalDelta;
    }
    // Whole units, so that the content does not shimmer between pixels.
    if (UIPanel* p = panel()) p->clipOffset = {std::round(p->clipOffset.x), std::round(p->clipOffset.y)};
    Vec3& lp = node()->localPosition;
    lp.x = std::round(lp.x);
    lp.y = std::round(lp.y);
  } else if (restrictWithinPanel && panel() && panel()->hasClipping()) {
    // Only MomentumAndSpring can spring back; for Momentum the callee still moves at once,
    // although false is passed.
    RestrictWithinBounds(dragEffect == DragEffect::None);
  }
}

void UIScrollView::Drag() {
  if (!isActiveAndEnabled() || !m_shouldMove || !m_pressed) return;
  if (UICamera::currentTouch) UICamera::currentTouch->clickNotification = true;
  // The drag starts where the finger pressed, without the jump of the drag threshold.
  if (smoothDragStart && !m_dragStarted) {
    m_dragStarted = true;
    if (UICamera::currentTouch) m_dragStartOffset = UICamera::currentTouch->totalDelta - m_pressTotalDelta;
  }
  m_dragStarted = true;
  const Vec3 currentPos = TouchWorld();
  Vec3 offset = currentPos - m_lastPos;
  m_lastPos = currentPos;
  if (offset.x != 0 || offset.y != 0) {
    // The unwanted axis is dropped in local space, so a rotated panel still moves along its own
    // axis. The offset returns to world units because both MoveAbsolute and the momentum use them.
    offset = node()->InverseTransformVector(offset);
    if (movement == Movement::Horizontal) offset.y = 0;
    if (movement == Movement::Vertical) offset.x = 0;
    offset.z = 0;
    offset = node()->TransformVector(offset);
  }
  // With momentumAmount 35, each drag step adds 0.01 * 35 * 0.67 = 0.2345 of its offset to the
  // momentum.
  if (dragEffect == DragEffect::None)
    m_momentum = {};
  else
    m_momentum = m_momentum + (offset * (0.01f * momentumAmount)) * 0.67f;
  if (!iOSDragEmulation || dragEffect != DragEffect::MomentumAndSpring) {
    MoveAbsolute(offset);
  } else {
    // Measured before this step's move. One unit of slack keeps rounding at an end from counting
    // as being past it.
    Vec2 c = ConstrainOffset();
    if (movement == Movement::Horizontal) c.y = 0;
    if (movement == Movement::Vertical) c.x = 0;
    if (c.magnitude() > 1.f) {
      MoveAbsolute(offset * 0.5f);
      m_momentum = m_momentum * 0.5f;
    } else {
      MoveAbsolute(offset);
    }
  }
  // Without the spring, the content is held at its ends during the drag itself.
  if (restrictWithinPanel && panel() && panel()->hasClipping() && dragEffect != DragEffect::MomentumAndSpring)
    RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float delta) {
  if (!isActiveAndEnabled() || scrollWheelFactor == 0) return;
  DisableSpring();
  m_shouldMove = m_shouldMove || shouldMove();
  // Turning the wheel the other way drops the push still pending, so the content reverses at once
  // instead of first using it up.
  if ((m_scroll > 0) != (delta > 0)) m_scroll = 0;
  m_scroll += delta * scrollWheelFactor;
}

// Node and clip offset move by opposite amounts, so the window stays put. With a 400 x 600 clip
// centred on 0 and content whose top-left is (-150, 250), the target centre is (50, -50): the node
// moves by (-50, 50) and the clip's corner meets the content's. An axis that cannot move keeps its
// old centre. Empty bounds leave the position alone.
void UIScrollView::ResetPosition() {
  UIPanel* p = panel();
  if (!p || !isActiveAndEnabled()) return;
  DisableSpring();
  const Rect b = bounds();
  if (b.width == 0 || b.height == 0) return;
  const Rect clip = p->finalClipRect();
  const float hx = clip.width * 0.5f, hy = clip.height * 0.5f;
  float left = b.x + hx, top = b.yMax() - hy;
  if (p->clipping == UIClipping::SoftClip) {
    left -= p->clipSoftness.x;
    top += p->clipSoftness.y;
  }
  const Vec2 centre{clip.x + hx, clip.y + hy};
  // The clip region's centre goes to the content's top-left and the node moves back under it.
  Vec3& lp = node()->localPosition;
  if (canMoveHorizontally()) lp.x += centre.x - left;
  if (canMoveVertically()) lp.y += centre.y - top;
  Vec2 target = centre;
  if (canMoveHorizontally()) target.x = left;
  if (canMoveVertically()) target.y = top;
  p->clipOffset = target - p->clipCenter;
}

// Both changes belong together: moving the node alone would carry the clip region along with the
// content.
void UIScrollView::MoveRelative(Vec3 relative) {
  node()->localPosition += relative;
  if (UIPanel* p = panel()) p->clipOffset = p->clipOffset - Vec2{relative.x, relative.y};
}

void UIScrollView::MoveAbsolute(Vec3 absolute) {
  // Subtracting the transformed origin removes the node's position, leaving a displacement instead
  // of a point.
  const Vec3 a = node()->InverseTransformPoint(absolute) - node()->InverseTransformPoint({});
  MoveRelative(a);
}

void UIScrollView::DisableSpring() {
  if (auto* sp = node()->GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  return RestrictWithinBounds(instant, canMoveHorizontally(), canMoveVertically());
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
  Vec2 c = ConstrainOffset();
  if (!horizontal) c.x = 0;
  if (!vertical) c.y = 0;
  // Compares a squared length, so corrections under about 0.32 units are ignored and resting
  // content does not keep starting springs.
  if (c.sqrMagnitude() <= 0.1f) return false;
  if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
    Vec3 pos = node()->localPosition + Vec3{c.x, c.y, 0};
    pos.x = std::round(pos.x);
    pos.y = std::round(pos.y);
    SpringPanel::Begin(node(), pos, springStrength);
  } else {
    MoveRelative({c.x, c.y, 0});
    // Only a corrected axis loses its momentum; the other keeps coasting.
    if (std::abs(c.x) > 0.01f) m_momentum.x = 0;
    if (std::abs(c.y) > 0.01f) m_momentum.y = 0;
    m_scroll = 0;
  }
  return true;
}

void UIScrollView::LateUpdate() { Advance(Time::unscaledDeltaTime); }

void UIScrollView::Advance(float dt) {
  if (m_pressed) {
    m_scroll = 0;
    // The returned distance is dropped on purpose, since Drag does the moving. The damping still
    // matters: a finger held still before release bleeds the fling away.
    SpringDampen(m_momentum, 9, dt);
    return;
  }
  // The rest threshold is 0.0001 * 960 = 0.096 units. Returning before the frame request lets a
  // resting view ask for no frames.
  if (m_momentum.magnitude() <= 0.0001f * kPixelsPerToolkitUnit && m_scroll == 0) {
    m_momentum = {};
    m_scroll = 0;
    return;
  }
  FrameActivity::Request(FrameDemand::Full);
  // The wheel pushes the content along the axis it moves on (away from the wheel's turn).
  // A direction, not a distance: the wheel's push is in world units whatever the scale.
  auto direction = [this](Vec3 v) {
    const Vec3 t = node()->TransformVector(v);
    const float m = t.magnitude();
    return m > 0 ? t * (v.magnitude() / m) : t;
  };
  // A push of 0.25 takes 0.25 * 0.05 * 960 = 12 units from the momentum in each step. Unrestricted
  // views get no wheel push.
  if (movement == Movement::Horizontal)
    m_momentum -= direction({m_scroll * 0.05f * kPixelsPerToolkitUnit, 0, 0});
  else if (movement == Movement::Vertical)
    m_momentum -= direction({0, m_scroll * 0.05f * kPixelsPerToolkitUnit, 0});
  m_scroll = m_scroll + (0 - m_scroll) * SpringLerpFactor(20, dt);
  // Easing alone only approaches zero, while the rest test above needs exactly zero.
  if (std::abs(m_scroll) < 0.0001f) m_scroll = 0;
  const Vec3 offset = SpringDampen(m_momentum, dampenStrength, dt);
  MoveAbsolute(offset);
  if (restrictWithinPanel && panel() && panel()->hasClipping()) RestrictWithinBounds(false);
}

}  // namespace engine
