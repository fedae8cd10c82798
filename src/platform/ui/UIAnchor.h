#pragma once
// Pins a node to an edge, a corner or the centre of the virtual screen (inside the safe area by
// default) and lays it out again whenever the root's virtual size or the safe area changes, so
// a screen follows a resized window or a rotated phone.
//
//   auto* a = buttons->AddComponent<UIAnchor>();
//   a->side = UIAnchor::Side::Bottom;
//   a->offset = {0, 120};        // 120 virtual px above the safe area's bottom edge
//
// The node keeps its position along the free axis (x for Top and Bottom, y for Left and Right),
// plus offset. relativeOffset adds fractions of the area's width and height to the pinned axes,
// so a part can take a share of what a taller or wider screen adds. fitWidth / fitHeight scale the node down, never up, so that much content fits the
// area (a board on a narrow window). onLayout gets the area after each layout, in the root's
// space (virtual pixels, origin at the screen's centre, y up), for parts that size themselves.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UIRoot;

class UIAnchor : public Component {
 public:
  enum class Side { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

  Side side = Side::Center;
  Vec2 offset{};
  Vec2 relativeOffset{};
  // Added to offset at each layout, and asked again every frame: room for something the
  // screen's shape sizes or that comes and goes (a banner's strip).
  std::function<Vec2(const Rect& area)> offsetFor;
  bool insideSafeArea = true;
  float fitWidth = 0;
  float fitHeight = 0;
  std::function<void(const Rect& area)> onLayout;

  // Lays the node out now (after changing the fields above).
  void Apply();
  // The scale fitWidth / fitHeight asked for in the last layout (1 when they are not set).
  float fitScale() const { return m_fitScale; }

  // The whole screen, or its safe part, in the root's space.
  static Rect ScreenArea(const UIRoot& root, bool safe);

  void Start() override;
  void LateUpdate() override;

 private:
  UIRoot* Root();
  UIRoot* m_root = nullptr;
  Rect m_lastArea{};
  Vec2 m_lastExtra{};
  bool m_laidOut = false;
  float m_fitScale = 1;
  Vec3 m_baseScale{1, 1, 1};
  bool m_haveBaseScale = false;
};

}  // namespace engine
