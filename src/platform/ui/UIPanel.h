#pragma once
// Groups widgets for drawing: panels draw in depth order (then hierarchy order), each with
// its widgets; the panel's alpha multiplies theirs. A soft-clip panel shows only what lies
// inside its clip region, fading over `clipSoftness` units at the edges.
#include <array>

#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

namespace engine {

enum class UIClipping { None, SoftClip };

class UIPanel : public UIRect {
 public:
  int depth = 0;
  UIClipping clipping = UIClipping::None;
  // Centre and size of the clip region in the panel's local space.
  Vec2 clipCenter;
  Vec2 clipSize{100, 100};
  Vec2 clipSoftness;
  // Moves the region against the content (scroll views move the panel and offset back).
  Vec2 clipOffset;

  UIPanel* asPanel() override { return this; }
  float alpha() const override { return m_alpha; }
  void SetAlpha(float a) override { m_alpha = a; }
  bool hasClipping() const { return clipping != UIClipping::None; }
  // (left, bottom, width, height) of the clip region in local space, offset applied.
  Rect finalClipRect() const;
  // Clip corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldClipCorners() const;
  // Inside this panel's clip region and every clipping ancestor panel's.
  bool IsVisible(Vec3 worldPoint) const;
  UIPanel* parentPanel() const;

 private:
  float m_alpha = 1;
};

}  // namespace engine
