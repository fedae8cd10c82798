#pragma once
// What a screenshot shows along the screen's edges: the edge strips (2% of the screen deep) in
// eight pieces each, so a band along part of an edge counts too. A piece is flat when 99% of its
// pixels are exactly one colour (the clear colour, a filler, a letterbox).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace screenedges {

struct Pixels {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return static_cast<uint32_t>(rgba[i]) << 16 | static_cast<uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2];
  }
};

inline std::vector<std::string> FlatEdgePieces(const Pixels& p) {
  std::vector<std::string> flat;
  const int dx = std::max(4, p.width / 50), dy = std::max(4, p.height / 50);
  auto check = [&](const std::string& where, int x0, int y0, int x1, int y1) {
    std::map<uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ++counts[p.At(x, y)];
    int most = 0;
    uint32_t colour = 0;
    for (auto [c, n] : counts)
      if (n > most) most = n, colour = c;
    const int total = (x1 - x0) * (y1 - y0);
    if (most * 100 >= total * 99) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%06x", colour);
      flat.push_back(where + " #" + hex);
    }
  };
  for (int i = 0; i < 8; ++i) {
    const int xa = p.width * i / 8, xb = p.width * (i + 1) / 8, ya = p.height * i / 8, yb = p.height * (i + 1) / 8;
    check("top " + std::to_string(i), xa, 0, xb, dy);
    check("bottom " + std::to_string(i), xa, p.height - dy, xb, p.height);
    check("left " + std::to_string(i), 0, ya, dx, yb);
    check("right " + std::to_string(i), p.width - dx, ya, p.width, yb);
  }
  return flat;
}

}  // namespace screenedges
