#pragma once
// Number parsing with the runtime's rules (invariant culture): surrounding white space and
// a leading sign are allowed; integers take decimal digits only; doubles also take a
// decimal point, thousands commas before it, an exponent, "Infinity", "-Infinity" and
// "NaN". Malformed text and values out of the type's range raise FormatException.
#include <cstdint>
#include <optional>
#include <string_view>

namespace firelane {

int32_t ParseInt32(std::string_view text);
uint32_t ParseUInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text);

// The same rules without exceptions, as the data tables read their cells: empty when the text is
// malformed or out of range.
std::optional<int32_t> TryParseInt(std::string_view text);
// Decimal notation with an optional fraction and exponent, narrowed to float; infinities and NaN fail.
std::optional<float> TryParseFloat(std::string_view text);

}  // namespace firelane
