#pragma once
// A tapped swap overlay tells its tile: the first choice of a swap, or the second.
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandlers.h"

namespace firelane {

class Tile;

class SwapOverlayClick : public engine::Component, public engine::IClickHandler {
 public:
  Tile* tile = nullptr;
  bool first = true;
  void OnClick() override;
};

}  // namespace firelane
