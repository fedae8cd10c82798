#pragma once
// A rectangle of the UI that draws something: size, pivot, depth and colour. Draw order in
// its panel is depth, then hierarchy order. Subclasses fill geometry in local space.
#include <array>
#include <functional>

#include "platform/core/Math.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIRect.h"

namespace engine {

class UIPanel;
class UIDrawContext;

class UIWidget : public UIRect {
 public:
  int width = 100;
  int height = 100;
  Pivot pivot = Pivot::Center;
  int depth = 0;
  Color color = Color::white();  // its alpha is the widget's own alpha

  UIWidget* asWidget() override { return this; }
  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  void SetDimensions(int w, int h) { width = w; height = h; }
  Vec2 pivotOffset() const { return PivotOffset(pivot); }
  // The local rectangle (left, bottom, right, top) the widget covers around its origin.
  Rect localRect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;
  // The panel this widget draws with: the nearest enabled panel on it or an ancestor.
  UIPanel* panel() const;
  // Depth for picking the topmost widget: panel depth counts a thousand widget depths.
  int raycastDepth() const;
  // Resizes to the natural size of the content (a sprite's pixels, a texture, a text).
  virtual void MakePixelPerfect() {}

  // Geometry of this frame, in local space.
  virtual void OnFill(UIGeometry& geometry, const UIFillContext& context);

  // Drawn right before / right after this widget in the draw order (effects that follow a
  // widget's order, such as particles, add their triangles here).
  std::function<void(UIDrawContext&)> onBeforeDraw;
  std::function<void(UIDrawContext&)> onAfterDraw;
};

}  // namespace engine
