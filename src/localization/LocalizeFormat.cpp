/*
 * Fills numbered placeholders in a text with parameter values. FormatLocalized walks the text
 * once, copies plain characters, and for each placeholder reads index, alignment and format, turns
 * the value into a piece and pads it. Numbers go through Number, which uses Fixed for decimals and
 * Group for thousands; other values use LocParam::ToString, where a format has no effect.
 * Malformed text ends in Fail, so the caller gets an exception and no partial result.
 */
#include "localization/LocalizeFormat.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>

// Until the shared composite formatter is in the tree, this covers what the string tables
// use: indices, alignment, zero-padding patterns and the D, F, N and X formats.

namespace firelane {
namespace {

[[noreturn]] void Fail(std::string_view text, const char* why) {
  throw LocalizeFormatError(std::string("Input string was not in a correct format (") + why + "): " +
                            std::string(text));
}

std::string Group(std::string digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one at i = 1
    // and i = 4, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Fixed(double v, int decimals, bool grouped) {
  // The largest double has 309 whole digits; with a point and the 99 decimals Precision allows,
  // that is 409 characters.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
  std::string s = buf;
  if (grouped) {
    const size_t dot = s.find('.');
    s = Group(s.substr(0, dot)) + (dot == std::string::npos ? "" : s.substr(dot));
  }
  // The sign comes back only if a non-zero digit is left: -0.001 with two decimals gives 0.00, not
  // -0.00.
  const bool negative = v < 0 && s.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + s : s;
}

// Reads the number after the format letter: "D3" gives 3, a lone "D" the fallback. Trailing
// characters or a number above 99 give a negative result, which callers treat as an error.
int Precision(std::string_view spec, int fallback) {
  if (spec.size() <= 1) return fallback;
  int n = 0;
  auto [p, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), n);
  if (ec != std::errc() || p != spec.data() + spec.size() || n > 99) return -1;
  return n;
}

std::string Number(const LocParam::Value& v, std::string_view spec, std::string_view text) {
  const bool isInt = std::holds_alternative<long long>(v);
  const double d = isInt ? static_cast<double>(std::get<long long>(v)) : std::get<double>(v);
  if (spec.empty()) return isInt ? std::to_string(std::get<long long>(v)) : LocParam(d).ToString();
  const char kind = spec[0];
  if (kind == 'D' || kind == 'd' || kind == 'X' || kind == 'x') {
    if (!isInt) Fail(text, "integer format on a decimal");
    const long long i = std::get<long long>(v);
    const int width = Precision(spec, 0);
    if (width < 0) Fail(text, "bad precision");
    const bool hex = kind == 'X' || kind == 'x';
    // Subtracting from unsigned zero gives the size of even the smallest long long, whose plain
    // negation would overflow. Hex keeps the two's complement bits, so -1 prints as sixteen f
    // digits.
    const unsigned long long magnitude =
        hex ? static_cast<unsigned long long>(i) : (i < 0 ? 0ULL - static_cast<unsigned long long>(i) : i);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, hex ? 16 : 10);
    std::string digits(buf, end);
    if (kind == 'X')
      for (char& ch : digits) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Width counts digits, not the sign: -42 with D5 becomes 00042, then -00042.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return (i < 0 && !hex ? "-" : "") + digits;
  }
  if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
    const int decimals = Precision(spec, 2);
    if (decimals < 0) Fail(text, "bad precision");
    return Fixed(d, decimals, kind == 'N' || kind == 'n');
  }
  // A custom pattern of zeros and hashes, with an optional decimal point.
  if (spec.find_first_not_of("0#.,") != std::string_view::npos) Fail(text, "unsupported format");
  const size_t dot = spec.find('.');
  const std::string_view whole = spec.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view() : spec.substr(dot + 1);
  int minWhole = 0;
  for (char c : whole) minWhole += c == '0';
  // Each character after the point counts as one decimal, and a comma before it turns on grouping:
  // #,##0 makes 1234567 into 1,234,567.
  std::string s = Fixed(d, static_cast<int>(frac.size()), whole.find(',') != std::string_view::npos);
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t intLen = s.find('.');
  if (intLen == std::string::npos) intLen = s.size();
  // A pattern without a zero before the point drops a lone 0, so 0.5 with #.00 gives .50.
  if (minWhole == 0 && intLen == 1 && s[0] == '0') {
    s.erase(0, 1);
    intLen = 0;
  }
  for (; static_cast<int>(intLen) < minWhole; ++intLen) s.insert(s.begin(), '0');
  return negative ? "-" + s : s;
}

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so skipping them counts characters; a
  // three-byte Korean syllable counts as one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string FormatLocalized(std::string_view text, const LocParams& params) {
  std::string out;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '}') {
      if (i + 1 < n && text[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Fail(text, "unmatched '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && text[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    size_t index = 0;
    const size_t digitsStart = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') index = index * 10 + static_cast<size_t>(text[i++] - '0');
    // Six digits at most, so the index cannot overflow; the alignment below has the same limit.
    if (i == digitsStart || i - digitsStart > 6) Fail(text, "missing index");
    if (index >= params.size()) Fail(text, "index out of range");
    while (i < n && text[i] == ' ') ++i;
    long alignment = 0;
    if (i < n && text[i] == ',') {
      ++i;
      while (i < n && text[i] == ' ') ++i;
      const bool left = i < n && text[i] == '-';
      if (left) ++i;
      const size_t a = i;
      while (i < n && text[i] >= '0' && text[i] <= '9') alignment = alignment * 10 + (text[i++] - '0');
      if (i == a || i - a > 6) Fail(text, "bad alignment");
      if (left) alignment = -alignment;
      while (i < n && text[i] == ' ') ++i;
    }
    std::string_view spec;
    if (i < n && text[i] == ':') {
      const size_t s = ++i;
      while (i < n && text[i] != '}' && text[i] != '{') ++i;
      spec = text.substr(s, i - s);
    }
    if (i >= n || text[i] != '}') Fail(text, "unclosed placeholder");
    ++i;
    const LocParam::Value& v = params[index].value();
    std::string piece = std::holds_alternative<long long>(v) || std::holds_alternative<double>(v)
                            ? Number(v, spec, text)
                            : params[index].ToString();
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    const size_t len = CodePoints(piece);
    // {0,5:D3} with 7 makes 007 and puts two spaces before it; with an alignment of -5 the spaces
    // follow.
    if (len < width) {
      const std::string pad(width - len, ' ');
      piece = alignment < 0 ? piece + pad : pad + piece;
    }
    out += piece;
  }
  return out;
}

std::string LocParam::ToString() const {
  if (auto* s = std::get_if<std::string>(&m_value)) return *s;
  if (auto* i = std::get_if<long long>(&m_value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&m_value)) {
    if (std::isnan(*d)) return "NaN";
    if (std::isinf(*d)) return *d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // to_chars without a precision writes the shortest text that reads back as the same value, so
    // 0.1 stays 0.1.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
    return ec == std::errc() ? std::string(buf, p) : std::string();
  }
  return std::string();
}

}  // namespace firelane
