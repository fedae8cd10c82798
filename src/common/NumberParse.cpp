/*
 * Reads decimal text into integers and floating-point values. The throwing integer readers share
 * one scan that gathers a magnitude against a limit and leaves the sign to the caller, while
 * ParseDouble rebuilds its input as a plain number string before converting it. The Try versions
 * return an empty optional instead of throwing, one by catching the exception behind a fast path,
 * the other by a scan of its own.
 */
#include "common/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "common/FormatException.h"
#include "platform/core/FloatChars.h"

namespace firelane {
namespace {

[[noreturn]] void Malformed() { throw FormatException("Input string was not in a correct format."); }
[[noreturn]] void OutOfRange(const char* type) {
  throw FormatException(std::string("Value was either too large or too small for ") + type + ".");
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trailing NUL characters go with the white space, but leading ones stay and make the text
// malformed.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Sign and magnitude of an integer text; the magnitude saturates past `limit`.
uint64_t ParseMagnitude(std::string_view text, bool& negative, uint64_t limit, const char* type) {
  std::string_view s = Trim(text);
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) Malformed();
  uint64_t value = 0;
  bool overflow = false;
  for (char c : s) {
    if (c < '0' || c > '9') Malformed();
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so value never passes limit or wraps: with limit 2147483648 and
    // digit 9, value may be at most 214748363.
    if (value > (limit - digit) / 10)
      overflow = true;  // keep scanning: a later bad character is a format error first
    else
      value = value * 10 + digit;
  }
  if (overflow) OutOfRange(type);
  return value;
}

template <class T>
T ParseSigned(std::string_view text, const char* type) {
  bool negative;
  const uint64_t max = static_cast<uint64_t>(std::numeric_limits<T>::max());
  // The limit is one above the maximum because the lowest value has that magnitude: -2147483648
  // passes, and the next line turns away 2147483648 without the minus.
  const uint64_t magnitude = ParseMagnitude(text, negative, max + 1, type);
  if (!negative && magnitude > max) OutOfRange(type);
  return negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
}

}  // namespace

int32_t ParseInt32(std::string_view text) { return ParseSigned<int32_t>(text, "an Int32"); }
int64_t ParseInt64(std::string_view text) { return ParseSigned<int64_t>(text, "an Int64"); }

uint32_t ParseUInt32(std::string_view text) {
  bool negative;
  const uint64_t magnitude = ParseMagnitude(text, negative, std::numeric_limits<uint32_t>::max(), "a UInt32");
  if (negative && magnitude != 0) OutOfRange("a UInt32");  // "-0" is 0
  return static_cast<uint32_t>(magnitude);
}

double ParseDouble(std::string_view text) {
  const std::string_view s = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string clean;  // the number without sign and commas, for from_chars
  bool digits = false;
  int firstDigitExponent = 0;  // decimal exponent of the first non-zero digit, for range checks
  bool seenNonZero = false;
  int position = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      if (c != '0' && !seenNonZero) {
        seenNonZero = true;
        // This is the digit's index from the left, leading zeros included: 0.001 gives 3, and the
        // integer digit count 1 less 3 is -2, the power of ten used below.
        firstDigitExponent = position;
      }
      ++position;
      clean += c;
      digits = true;
    } else if (c == ',' && digits) {
      // Commas are dropped wherever they follow a digit, with no check of group size, so 1,234.5
      // becomes 1234.5.
      continue;
    } else {
      break;
    }
  }
  int integerDigits = position;
  if (i < s.size() && s[i] == '.') {
    clean += '.';
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (s[i] != '0' && !seenNonZero) {
        seenNonZero = true;
        firstDigitExponent = position;
      }
      ++position;
      clean += s[i];
      digits = true;
    }
  }
  if (digits && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // An e without digits after it is not taken, which leaves i short of the end and makes the
    // text malformed.
    if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      clean.append(s.substr(i, j - i));
      for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) clean += s[j];
      i = j;
    }
  }
  if (!digits || i != s.size()) {
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    Malformed();
  }
  double value = 0;
  const auto res = engine::FloatFromChars(clean.data(), clean.data() + clean.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small underflows to zero as the runtime does; too large is an error.
    const size_t e = clean.find_first_of("eE");
    long exponent = 0;
    if (e != std::string::npos) {
      const char* first = clean.data() + e + 1;
      if (*first == '+') ++first;
      // An exponent too big for a long is replaced by a large one of the same sign, as only the
      // sign of the sum matters.
      if (std::from_chars(first, clean.data() + clean.size(), exponent).ec != std::errc())
        exponent = *first == '-' ? -1000000 : 1000000;
    }
    // For 1e400 this is 400 + (1 - 0) = 401, too large; for 0.001e-400 it is -400 + (1 - 3) =
    // -402, which becomes 0.
    const long magnitude = exponent + (integerDigits - firstDigitExponent);
    if (magnitude > 0) OutOfRange("a Double");
    value = 0;
  } else if (res.ec != std::errc() || res.ptr != clean.data() + clean.size()) {
    Malformed();
  }
  return negative ? -value : value;
}

}  // namespace firelane

namespace firelane {

std::optional<int32_t> TryParseInt(std::string_view text) {
  // Table cells are almost always short plain digits: no trimming, sign or overflow to check.
  if (!text.empty() && text.size() <= 9) {
    // Nine digits reach at most 999999999, which fits an int32_t; signs, spaces and longer text go
    // on to ParseInt32.
    int32_t v = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      v = v * 10 + (c - '0');
    }
    if (digits) return v;
  }
  try {
    return ParseInt32(text);
  } catch (const FormatException&) {
    return std::nullopt;
  }
}

std::optional<float> TryParseFloat(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || (s.front() >= '\t' && s.front() <= '\r'))) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || (s.back() >= '\t' && s.back() <= '\r'))) s.remove_suffix(1);
  // The from_chars rules allow a leading minus but no plus, so the plus is removed here; without
  // the test that follows, +-5 would read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  float value = 0;
  const auto [end, ec] = engine::FloatFromChars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The whole text has to be consumed, so 12abc and 1,5 give an empty result.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace firelane
