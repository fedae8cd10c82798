/*
 * Converts text to numbers and flags without keeping state. C-string overloads map null to an
 * empty view and defer to the string_view ones, which answer empty input themselves and send the
 * rest to the parsers.
 */
#include "common/ExtensionParse.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/Debug.h"
#include "common/NumberParse.h"

namespace firelane {
namespace {

// Lets null and "" share one path.
std::string_view OrEmpty(const char* s) { return s ? std::string_view(s) : std::string_view(); }

// Narrowing with IEEE rounding: beyond float's range gives infinity, never undefined behaviour.
float NarrowToFloat(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isfinite(d) && std::fabs(d) > kMax) {
    // Adds half the gap between neighbouring floats at the top of the range; values below this sum
    // round to the largest float, and those at or above it become infinity.
    const double halfUlpAbove = kMax + std::ldexp(1.0, 103);  // the rounding midpoint past FLT_MAX
    const float pinned = std::fabs(d) < halfUlpAbove ? std::numeric_limits<float>::max()
                                                     : std::numeric_limits<float>::infinity();
    return d < 0 ? -pinned : pinned;
  }
  return static_cast<float>(d);
}

}  // namespace

int Extension::ToInt(std::string_view s) { return s.empty() ? -1 : ParseInt32(s); }
int Extension::ToInt(const char* s) { return ToInt(OrEmpty(s)); }
int Extension::ToInt(bool b) { return b ? 1 : 0; }
unsigned int Extension::ToUInt(std::string_view s) { return s.empty() ? 0u : ParseUInt32(s); }
unsigned int Extension::ToUInt(const char* s) { return ToUInt(OrEmpty(s)); }
// The parser's double may exceed float's range, so "1e39" ends as infinity.
float Extension::ToFloat(std::string_view s) { return s.empty() ? 0.f : NarrowToFloat(ParseDouble(s)); }
float Extension::ToFloat(const char* s) { return ToFloat(OrEmpty(s)); }
// Empty text and a literal "-1" give the same result, so callers cannot tell them apart.
int64_t Extension::Tolong(std::string_view s) { return s.empty() ? -1 : ParseInt64(s); }
int64_t Extension::Tolong(const char* s) { return Tolong(OrEmpty(s)); }

bool Extension::ToBool(std::string_view s) {
  if (s == "1" || s == "true" || s == "TRUE") return true;
  if (s == "0" || s == "false" || s == "FALSE") return false;
  // Empty text lands here too, so a null flag is logged, unlike a null number.
  Debug::LogError(std::string("[logic] Invalid string ToBool!! : ") + std::string(s));
  return false;
}
bool Extension::ToBool(const char* s) { return ToBool(OrEmpty(s)); }

}  // namespace firelane
