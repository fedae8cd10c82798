/*
 * Serves circle points from a table built on first use, and writes colours as hexadecimal text
 * through Format.
 */
#include "common/HelpMath.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Format.h"

namespace firelane {
namespace {

// Four decimals clear the floating-point residue, so sin(180 degrees) is exactly 0.
float RoundTo4(double v) {
  // + 0.0f turns the -0 of sin(360 degrees) into 0.
  return static_cast<float>(std::round(v * 10000.0) / 10000.0) + 0.0f;
}

const std::array<engine::Vec3, 73>& CircleTable() {
  static const std::array<engine::Vec3, 73> table = [] {
    std::array<engine::Vec3, 73> t{};
    const double pi = std::acos(-1.0);
    // 73 entries, since 0 and 360 degrees both have one.
    for (int k = 0; k < 73; ++k) {
      const double radians = 5.0 * k * pi / 180.0;
      // The tag is not monotonic: entry 9 has 0.9, entry 10 has 0.1 and entry 72 has 0.72.
      const float z = k == 0 ? 0.f : k < 10 ? static_cast<float>(k) / 10.f : static_cast<float>(k) / 100.f;
      t[static_cast<size_t>(k)] = {RoundTo4(std::sin(radians)), RoundTo4(std::cos(radians)), z};
    }
    return t;
  }();
  return table;
}

}  // namespace

engine::Vec3 Help::GetSpherePosPer5Angle(int angle) {
  // Callers keep to 0..364; anything else is pinned to the table's ends, never read past them.
  const int index = std::clamp(angle / 5, 0, 72);
  // Angle 93 gives entry 18, the 90-degree point (1, 0, 0.18).
  return CircleTable()[static_cast<size_t>(index)];
}

std::string Help::GetColorTo16BitString(engine::Color color) {
  auto channel = [](float v) {
    const float scaled = v * 255.f;
    // Casting NaN or an out-of-range float to int is undefined, hence both guards. A channel of
    // 0.5 truncates to 127, "7F".
    return std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, -2147483520.f, 2147483520.f));
  };
  return Format("{0:X}{1:X}{2:X}{3:X}", channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

}  // namespace firelane
