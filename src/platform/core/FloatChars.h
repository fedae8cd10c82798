#pragma once
// Text to float and double with the contract of std::from_chars (no locale, no leading '+' or
// space, result_out_of_range with the value untouched when it over- or underflows). The web
// toolchain's C++ library has no floating-point from_chars, so every build parses through
// fast_float, and one code path is what the tests check.
#include <charconv>

namespace engine {

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);

// As std::to_chars(first, last, value, std::chars_format::scientific, precision): the exact
// binary value correctly rounded to precision digits after the point ("1.25e+02"), which that
// library lacks for floating point as well. errc::value_too_large when it does not fit.
std::to_chars_result FloatToCharsScientific(char* first, char* last, double value, int precision);

}  // namespace engine
