#pragma once
// Sizes its widget to the virtual screen and keeps it so when the screen changes shape:
// Fill covers it exactly; Cover keeps the art's own aspect and covers the screen, cropping what
// lies beyond an edge (backgrounds); Width spans the screen's width at the art's aspect.
// On a node with a panel and no widget it sizes the panel's clip region (a list's window),
// keeping the region's top edge in place.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class UIRoot;
class UIWidget;

class UIStretch : public Component {
 public:
  enum class Style { Fill, Cover, Width };
  Style style = Style::Fill;
  // The art's own size, for Cover and Width.
  Vec2 initialSize{1080, 1920};
  // Added to the size after stretching (a margin that hides an edge's softness).
  Vec2 padding;
  // Added to padding at each layout, and asked again every frame: room for a banner's strip,
  // which grows with the screen's width and may change.
  std::function<Vec2(Vec2 screen)> paddingFor;

  void Apply();

  void Start() override { Apply(); }
  void LateUpdate() override;

 private:
  Vec2 m_lastScreen;
  Vec2 m_lastPadding;
};

}  // namespace engine
