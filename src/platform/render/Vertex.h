#pragma once
// One corner of a drawn triangle in screen pixels (y down), with its colour and texture
// coordinate. The layout matches SDL_Vertex so a batch goes to SDL without copying.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(const Color& c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  constexpr bool operator==(const Color32&) const = default;
};

struct Vertex {
  float x = 0, y = 0;
  Color32 color;
  float u = 0, v = 0;
};

// How drawn pixels combine with what is already there: normal transparency, or light added
// (fire, glows), which only brightens.
enum class BlendMode : uint8_t { Alpha, Add };

struct IntRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace engine
