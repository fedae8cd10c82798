#pragma once
// What a simulated ad puts on screen, described for the drawing layer: filled rectangles
// with optional centred text, in window pixels with the origin at the top-left corner,
// painted in order over the game.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine::ads {

struct OverlayRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct OverlayItem {
  std::string id;  // "banner", "interstitial", "rewarded", "close", "countdown", ...
  OverlayRect rect;
  Color fill;
  std::string text;
  Color textColor = Color::white();
  float textSize = 0;  // pixel height of the text; 0 when there is none
};

struct AdsOverlay {
  std::vector<OverlayItem> items;
  // A full-screen ad is up: the game below gets no touches.
  bool blocksInput = false;
  const OverlayItem* Find(const std::string& id) const {
    for (const auto& item : items)
      if (item.id == id) return &item;
    return nullptr;
  }
};

}  // namespace engine::ads
