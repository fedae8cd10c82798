#include "platform/core/FloatChars.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

fast_float::chars_format FormatOf(std::chars_format f) {
  fast_float::chars_format out{};
  if ((f & std::chars_format::scientific) == std::chars_format::scientific)
    out = static_cast<fast_float::chars_format>(out | fast_float::chars_format::scientific);
  if ((f & std::chars_format::fixed) == std::chars_format::fixed)
    out = static_cast<fast_float::chars_format>(out | fast_float::chars_format::fixed);
  return out;
}

// fast_float rounds a value past the type's range to infinity or zero without saying so;
// from_chars calls both out of range.
template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
  T parsed = 0;
  const auto r = fast_float::from_chars(first, last, parsed, FormatOf(format));
  if (r.ec != std::errc()) return {r.ptr, r.ec};
  const char* p = first;
  if (p != r.ptr && *p == '-') ++p;
  const bool numeral = p != r.ptr && ((*p >= '0' && *p <= '9') || *p == '.');
  bool overflow = false, underflow = false;
  if (numeral && std::isinf(parsed)) overflow = true;
  if (numeral && parsed == 0) {
    for (const char* q = p; q != r.ptr && *q != 'e' && *q != 'E'; ++q)
      if (*q >= '1' && *q <= '9') {
        underflow = true;
        break;
      }
  }
  if (overflow || underflow) return {r.ptr, std::errc::result_out_of_range};
  value = parsed;
  return {r.ptr, std::errc()};
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, std::chars_format format) {
  return Parse(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value, std::chars_format format) {
  return Parse(first, last, value, format);
}

std::to_chars_result FloatToCharsScientific(char* first, char* last, double value, int precision) {
  // The C library's printf is exact in the "C" locale the game runs in (glibc and musl alike);
  // only the point could differ in another locale, and it is rewritten.
  char buf[400];
  const int n = std::snprintf(buf, sizeof buf, "%.*e", precision < 0 ? 6 : precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof buf) || n > last - first) return {last, std::errc::value_too_large};
  for (int i = 0; i < n; ++i) first[i] = (buf[i] == ',' ? '.' : buf[i]);
  return {first + n, std::errc()};
}

}  // namespace engine
