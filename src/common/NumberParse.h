#pragma once
// Number parsing with the runtime's rules (invariant culture): surrounding white space and
// a leading sign are allowed; integers take decimal digits only; doubles also take a
// decimal point, thousands commas before it, an exponent, "Infinity", "-Infinity" and
// "NaN". Malformed text and values out of the type's range raise FormatException.
#include <cstdint>
#include <string_view>

namespace firelane {

int32_t ParseInt32(std::string_view text);
uint32_t ParseUInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace firelane
