/*
 * Turns XML text into numbers without regard to the locale, throwing with the untrimmed text in
 * the message. Each public reader trims white space first; the two floating-point readers then
 * pick out their own spellings of infinity and NaN before handing the rest to one shared decimal
 * scanner.
 */
#include "localization/XmlNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "localization/BaseXmlHelper.h"
#include "platform/core/FloatChars.h"

namespace firelane::xmlnumber {
namespace {

std::string_view Trim(std::string_view s) {
  constexpr std::string_view ws = " \t\r\n";
  const size_t a = s.find_first_not_of(ws);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

[[noreturn]] void Fail(std::string_view text, const char* what) {
  throw XmlValueError(std::string("[xml] ") + what + " : \"" + std::string(text) + "\"");
}

// Digits with an optional point and exponent; from_chars alone would also take "inf" and hex.
double Decimal(std::string_view original, std::string_view s, bool thousands) {
  // Holds the number without sign and separators, in the form the converter takes: with thousands
  // on, "-1,234.5E+2" becomes "1234.5e+2" and the sign is put back at the end.
  std::string digits;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  bool seenDigit = false, seenPoint = false, seenExp = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      // Separators are dropped wherever they follow a digit of the whole part; group sizes are not
      // checked, so "1,2,3" reads as 123.
      digits += c;
    } else if (c == ',' && thousands && !seenPoint && !seenExp && seenDigit) {
      continue;
    } else if (c == '.' && !seenPoint && !seenExp) {
      seenPoint = true;
      digits += c;
    } else if ((c == 'e' || c == 'E') && seenDigit && !seenExp) {
      seenExp = true;
      digits += 'e';
      // The exponent's sign is taken here because a sign anywhere else is an error. The next check
      // refuses a text that ends without exponent digits, such as "1e" or "1e+".
      if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) digits += s[++i];
      if (i + 1 >= s.size()) Fail(original, "Invalid Number");
    } else {
      Fail(original, "Invalid Number");
    }
  }
  if (!seenDigit) Fail(original, "Invalid Number");
  double v = 0;
  auto [p, ec] = engine::FloatFromChars(digits.data(), digits.data() + digits.size(), v);
  if (p != digits.data() + digits.size()) Fail(original, "Invalid Number");
  // Out of range is no error here: the result becomes 0 or infinity, depending on the magnitude
  // the converter left in v.
  if (ec == std::errc::result_out_of_range) v = std::abs(v) < 1 ? 0 : std::numeric_limits<double>::infinity();
  return negative ? -v : v;
}

}  // namespace

int ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars takes a leading minus but no plus, so one plus is removed by hand. "+-5" and "++5"
  // must then be refused explicitly, as the first would otherwise read as -5.
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') Fail(text, "Invalid Integer");
  }
  if (s.empty() || s[0] == '+') Fail(text, "Invalid Integer");
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) Fail(text, "Integer Overflow");
  // The end pointer must reach the end of the text; otherwise "12a" would pass as 12.
  if (ec != std::errc() || p != s.data() + s.size()) Fail(text, "Invalid Integer");
  return v;
}

double ParseSchemaDouble(std::string_view text) {
  const std::string_view s = Trim(text);
  if (s == "INF") return std::numeric_limits<double>::infinity();
  if (s == "-INF") return -std::numeric_limits<double>::infinity();
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  return Decimal(text, s, false);
}

double ParseInvariantFloat(std::string_view text) {
  const std::string_view s = Trim(text);
  if (s == "Infinity" || s == "+Infinity") return std::numeric_limits<double>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  return Decimal(text, s, true);
}

}  // namespace firelane::xmlnumber
