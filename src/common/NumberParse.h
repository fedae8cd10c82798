#pragma once
// Number parsing as the data tables expect it: optional white space around the number and an
// optional sign; anything else, or a value out of range, fails.
#include <cstdint>
#include <optional>
#include <string_view>

namespace firelane {

std::optional<int32_t> TryParseInt(std::string_view text);
// Decimal notation with an optional fraction and exponent; infinities and NaN fail.
std::optional<float> TryParseFloat(std::string_view text);

}  // namespace firelane
