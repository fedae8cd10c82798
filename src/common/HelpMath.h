#pragma once
// A table of points on a circle, and colour to hex text.
#include <string>

#include "platform/core/Math.h"

namespace firelane::Help {

// Entry angle / 5 of the 73-entry table: (sin, cos, tag) of 5-degree steps.
engine::Vec3 GetSpherePosPer5Angle(int angle);
std::string GetColorTo16BitString(engine::Color color);

}  // namespace firelane::Help
