/*
 * Turns integers, floats and doubles into text appended to a caller's string. A value becomes a
 * Number, decimal digits with a scale and a sign, and the pattern then picks the writer: a letter
 * with optional digits goes to NumberToString, any other pattern to NumberToStringFormat. Both
 * round the Number in place, so it serves one output only. Plain and hexadecimal integers and
 * non-finite values skip the Number. An invalid letter raises FormatException, while unknown
 * characters in a custom pattern are copied through.
 */
#include "common/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/FormatException.h"
#include "platform/core/FloatChars.h"

// The algorithms follow the .NET Framework's number formatting step by step, because the
// game's texts depend on its exact rounding and padding rules: digits are first cut to the
// type's precision (15 for double, 7 for float), then rounded half away from zero on those
// decimal digits. Where .NET Core 3.0 changed the results (negative zero, shortest
// round-trip text by default), the Framework's result is kept.

namespace firelane::format_detail {
namespace {

constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;
constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030
constexpr std::string_view kCurrency = "\xC2\xA4";      // the invariant culture's symbol

// value = 0.d1d2d3... x 10^scale; `dig` is NUL-terminated, empty for zero.
struct Number {
  char dig[40] = {};
  // 123.45 is held as digits 12345 with scale 3, and 0.05 as digit 5 with scale -1.
  int scale = 0;
  bool negative = false;
  int precision = 0;  // the type's default precision for 'G'
};

[[noreturn]] void BadSpecifier() { throw FormatException("Format specifier was invalid."); }

// Rounds to `pos` digits, half away from zero; a value that becomes zero also loses its sign
// (.NET Framework: (-0.4).ToString("0") is "0"; .NET Core 3.0+ would give "-0").
void RoundNumber(Number& n, int pos) {
  char* dig = n.dig;
  // The scan stops early at the end of the digits, so i equals pos only if they reach that far; a
  // negative pos never matches and clears the number to zero.
  int i = 0;
  while (i < pos && dig[i] != 0) ++i;
  if (i == pos && dig[i] >= '5') {
    while (i > 0 && dig[i - 1] == '9') --i;
    // A carry runs over the nines: 1996 cut to 3 digits becomes the single digit 2 with the scale
    // still 4, which stands for 2000.
    if (i > 0) {
      ++dig[i - 1];
    } else {
      // The kept digits were all nines, or none were kept: 0.996 to two places goes from digits
      // 996 to 1 and from scale 0 to 1, giving 1.00.
      ++n.scale;
      dig[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && dig[i - 1] == '0') --i;
  }
  if (i == 0) {
    n.scale = 0;
    n.negative = false;
  }
  dig[i] = 0;
}

void DoubleToNumber(double value, int precision, Number& n) {
  n.negative = std::signbit(value);
  n.scale = 0;
  n.dig[0] = 0;
  if (value == 0) return;
  // Correctly rounded digits of the exact binary value, independent of the C locale.
  char buf[64];
  const auto res = engine::FloatToCharsScientific(buf, buf + sizeof buf - 1, std::fabs(value), precision - 1);
  *res.ptr = 0;
  int count = 0;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') n.dig[count++] = *p;
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (count > 0 && n.dig[count - 1] == '0') --count;
  n.dig[count] = 0;
  // Scientific form puts the point after the first digit and Number puts it before, hence the one:
  // 1.2345e+02 gives scale 3.
  n.scale = exponent + 1;
}

void IntegerToNumber(uint64_t magnitude, bool negative, Number& n) {
  char buf[24];
  int count = 0;
  do {
    buf[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  n.negative = negative;
  n.scale = count;
  for (int i = 0; i < count; ++i) n.dig[i] = buf[count - 1 - i];
  n.dig[count] = 0;
  // Zero must become the empty digit string, since that is what the writers and the choice of
  // section test for.
  if (count == 1 && n.dig[0] == '0') {
    n.dig[0] = 0;
    n.scale = 0;
  }
}

// Letter plus up to two digits is a standard pattern; anything else is custom (returns 0).
char ParseFormatSpecifier(std::string_view f, int& digits) {
  digits = -1;
  if (f.empty()) return 'G';
  const char ch = f[0];
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    size_t p = 1;
    int n = -1;
    if (p < f.size() && f[p] >= '0' && f[p] <= '9') {
      n = f[p++] - '0';
      while (p < f.size() && f[p] >= '0' && f[p] <= '9') {
        n = n * 10 + (f[p++] - '0');
        // Leaving after a second significant digit makes a third one fail the length test below,
        // so F123 is read as a custom pattern; leading zeros do not count.
        if (n >= 10) break;
      }
    }
    if (p == f.size()) {
      digits = n;
      return ch;
    }
  }
  return 0;
}

void AppendDigits(std::string& out, uint64_t value, int minDigits) {
  char buf[24];
  int count = 0;
  do {
    buf[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = count; i < minDigits; ++i) out += '0';
  while (count > 0) out += buf[--count];
}

void FormatExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  AppendDigits(out, static_cast<uint64_t>(value), minDigits);
}

// Integer part (grouped in threes when asked), then `decimals` digits after the point.
void FormatFixed(std::string& out, const Number& n, int decimals, bool group) {
  const char* dig = n.dig;
  int digPos = n.scale;
  if (digPos > 0) {
    std::string whole;
    do {
      whole += *dig != 0 ? *dig++ : '0';
    } while (--digPos > 0);
    if (group) {
      const size_t len = whole.size();
      for (size_t i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % 3 == 0) out += ',';
        out += whole[i];
      }
    } else {
      out += whole;
    }
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    if (digPos < 0) {
      // A negative digPos is the number of zeros between the point and the first digit: 0.05 with
      // three decimals writes one zero here, then 5 and a padding 0.
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<size_t>(zeros), '0');
      digPos += zeros;
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += *dig != 0 ? *dig++ : '0';
  }
}

void FormatScientific(std::string& out, const Number& n, int maxDigits, char expChar) {
  const char* dig = n.dig;
  out += *dig != 0 ? *dig++ : '0';
  if (maxDigits != 1) out += '.';
  while (--maxDigits > 0) out += *dig != 0 ? *dig++ : '0';
  FormatExponent(out, n.dig[0] == 0 ? 0 : n.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
  int digPos = n.scale;
  bool scientific = false;
  // Fixed notation covers 0.0001, whose scale is -3, up to maxDigits integer digits; 0.00001 has
  // scale -4 and prints as 1E-05.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  const char* dig = n.dig;
  if (digPos > 0) {
    do {
      out += *dig != 0 ? *dig++ : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  if (*dig != 0 || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    while (*dig != 0) out += *dig++;
  }
  if (scientific) FormatExponent(out, n.scale - 1, expChar, 2, true);
}

// Rounding comes before the sign in each case, because RoundNumber clears the sign of a value that
// ends up zero: -0.001 with F2 prints 0.00.
void NumberToString(std::string& out, Number& n, char fmt, int digits) {
  switch (fmt) {
    case 'C':
    case 'c': {
      if (digits < 0) digits = 2;
      RoundNumber(n, n.scale + digits);
      // Invariant culture: "¤n" and "(¤n)".
      if (n.negative) out += '(';
      out += kCurrency;
      FormatFixed(out, n, digits, true);
      if (n.negative) out += ')';
      return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (digits < 0) digits = 2;
      RoundNumber(n, n.scale + digits);
      if (n.negative) out += '-';
      FormatFixed(out, n, digits, fmt == 'N' || fmt == 'n');
      return;
    }
    case 'E':
    case 'e': {
      if (digits < 0) digits = 6;
      ++digits;
      RoundNumber(n, digits);
      if (n.negative) out += '-';
      FormatScientific(out, n, digits, fmt == 'e' ? 'e' : 'E');
      return;
    }
    case 'G':
    case 'g': {
      if (digits < 1) digits = n.precision;
      RoundNumber(n, digits);
      if (n.negative) out += '-';
      FormatGeneral(out, n, digits, fmt == 'g' ? 'e' : 'E');
      return;
    }
    case 'P':
    case 'p': {
      if (digits < 0) digits = 2;
      // Raising the scale by two multiplies by 100, so 0.1234 prints as 12.34 %; for zero,
      // RoundNumber sets the scale back to 0.
      n.scale += 2;
      RoundNumber(n, n.scale + digits);
      if (n.negative) out += '-';
      FormatFixed(out, n, digits, true);
      out += " %";
      return;
    }
    default:
      // Letters with no standard form for the type end here, such as D or X with a double and R
      // with an integer.
      BadSpecifier();
  }
}

// The section of a "positive;negative;zero" pattern: its start offset (0 when absent).
size_t FindSection(std::string_view f, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  while (true) {
    if (src >= f.size()) return 0;
    const char ch = f[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (src < f.size() && f[src++] != ch) {
        }
        break;
      case '\\':
        if (src < f.size()) ++src;
        break;
      case ';':
        if (--section != 0) break;
        // An empty section counts as absent, so with 0;;nil a negative number takes the first
        // section, and its minus sign is written because the offset is 0.
        if (src < f.size() && f[src] != ';') return src;
        return 0;
      default:
        break;
    }
  }
}

bool PerMilleAt(std::string_view f, size_t at) { return f.substr(at, kPerMille.size()) == kPerMille; }

// Works in two passes over the chosen section: the first counts placeholders and finds the
// scaling, the second writes. The number is rounded between them, since the digits to keep depend
// on the first pass.
void NumberToStringFormat(std::string& out, Number& n, std::string_view f) {
  int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
  bool scientific, thousandSeps;
  size_t section = FindSection(f, n.dig[0] == 0 ? 2 : n.negative ? 1 : 0);
  size_t src;
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandSeps = false;
    scaleAdjust = 0;
    src = section;
    while (src < f.size() && f[src] != ';') {
      const char ch = f[src++];
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          // These are indexes among the placeholders for now: 00.0# gives firstDigit 0, lastDigit
          // 3, decimalPos 2 and digitCount 4.
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma between digits asks for grouping, while commas right before the point each
          // divide by 1000. Which one it is shows only later, so the place and the run length are
          // remembered.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < f.size() && f[src++] != ch) {
          }
          break;
        case '\\':
          if (src < f.size()) ++src;
          break;
        case 'E':
        case 'e':
          if ((src < f.size() && f[src] == '0') ||
              (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
            while (++src < f.size() && f[src] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (PerMilleAt(f, src - 1)) {
            scaleAdjust += 3;
            src += kPerMille.size() - 1;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // With 0,, the commas sit at the decimal position, so the scale drops by 6 and 1234567890
      // prints as 1235.
      if (thousandPos == decimalPos)
        scaleAdjust -= thousandCount * 3;
      else
        thousandSeps = true;
    }
    if (n.dig[0] != 0) {
      n.scale += scaleAdjust;
      // Scientific patterns keep as many digits as there are placeholders; the others keep the
      // integer digits plus the placeholders after the point.
      const int pos = scientific ? digitCount : n.scale + digitCount - decimalPos;
      RoundNumber(n, pos);
      if (n.dig[0] == 0) {
        // A value rounded to zero moves to the zero section, so 0.001 with 0.0;-0.0;nil prints
        // nil. The new pass finds no digits left and cannot restart again.
        const size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // From here both are measured from the decimal point: 00.0# turns into firstDigit 2, the integer
  // places that must be filled, and lastDigit -1, for one decimal that must be.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // digPos is the place of the next digit, 1 for units and 0 or less after the point; adjust is
    // the surplus (positive) or lack (negative) of integer digits against the placeholders.
    digPos = n.scale > decimalPos ? n.scale : decimalPos;
    adjust = n.scale - decimalPos;
  }
  src = section;

  // Digit positions after which a group separator goes, highest last.
  std::vector<int> separators;
  if (thousandSeps) {
    const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
    for (int at = 3; numDigits > at; at += 3) separators.push_back(at);
  }
  int sepIndex = static_cast<int>(separators.size()) - 1;
  auto groupAfterDigit = [&] {
    // The place is compared before digPos is lowered: 1234567 has separators at 3 and 6, so commas
    // follow the digits at places 7 and 4.
    if (thousandSeps && digPos > 1 && sepIndex >= 0 && digPos == separators[static_cast<size_t>(sepIndex)] + 1) {
      out += ',';
      --sepIndex;
    }
  };

  // A section for negatives supplies its own sign, so -5 with 0;(0) prints (5).
  if (n.negative && section == 0) out += '-';
  bool decimalWritten = false;
  const char* cur = n.dig;
  while (src < f.size() && f[src] != ';') {
    char ch = f[src++];
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Surplus integer digits all go out before the first placeholder or point, so 1234 with the
      // pattern 0 prints in full.
      while (adjust > 0) {
        out += *cur != 0 ? *cur++ : '0';
        groupAfterDigit();
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        if (adjust < 0) {
          ++adjust;
          // The number has no digit at this place: 4.5 with 00.0 writes a 0 first, while a # left
          // of the first 0 writes nothing.
          ch = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros continue to the last 0 of the pattern: 1.5 with 0.00#
          // prints 1.50.
          ch = *cur != 0 ? *cur++ : digPos > lastDigit ? '0' : '\0';
        }
        if (ch != 0) {
          out += ch;
          groupAfterDigit();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;  // repeated points are not echoed
        // Only when zeros follow in the pattern or digits remain: "0." of 2.5 prints "3".
        if (lastDigit < 0 || (decimalPos < digitCount && *cur != 0)) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < f.size() && f[src] != ch) out += f[src++];
        if (src < f.size()) ++src;
        break;
      case '\\':
        if (src < f.size()) out += f[src++];
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int minDigits = 0;
        if (scientific) {
          if (src < f.size() && f[src] == '0') {
            ++minDigits;
          } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
            positiveSign = true;
          } else if (src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0') {
          } else {
            out += ch;
            break;
          }
          while (++src < f.size() && f[src] == '0') ++minDigits;
          if (minDigits > 10) minDigits = 10;
          // 12345 with 0.0E+00 keeps digits 12 with scale 5; one placeholder stands before the
          // point, so the exponent is 4 and the text 1.2E+04.
          const int exp = n.dig[0] == 0 ? 0 : n.scale - decimalPos;
          FormatExponent(out, exp, ch, minDigits, positiveSign);
          scientific = false;
        } else {
          out += ch;
          if (src < f.size()) {
            if (f[src] == '+' || f[src] == '-') out += f[src++];
            while (src < f.size() && f[src] == '0') out += f[src++];
          }
        }
        break;
      }
      default:
        if (PerMilleAt(f, src - 1)) {
          out += kPerMille;
          src += kPerMille.size() - 1;
        } else {
          out += ch;
        }
        break;
    }
  }
}

void AppendNonFinite(std::string& out, double value) {
  if (std::isnan(value))
    out += "NaN";
  else
    out += value < 0 ? "-Infinity" : "Infinity";
}

// Shared by float and double: `precision` is 7 or 15, `roundTrip` 9 or 17.
template <class F>
void AppendFloating(std::string& out, F value, std::string_view format, int precision, int roundTrip) {
  int digits;
  const char fmt = ParseFormatSpecifier(format, digits);
  if (!std::isfinite(value)) {
    // The Framework answers these before it looks at the pattern at all.
    AppendNonFinite(out, static_cast<double>(value));
    return;
  }
  Number n;
  n.precision = precision;
  if (fmt == 'R' || fmt == 'r') {
    DoubleToNumber(static_cast<double>(value), precision, n);
    // The shorter text is read back and kept if it gives the same value, as the double 0.1 does;
    // the double sum 0.1 + 0.2 differs and is written with 17 digits.
    const std::string text = std::string("0.") + n.dig + "e" + std::to_string(n.scale);
    F back = 0;
    engine::FloatFromChars(text.data(), text.data() + text.size(), back);
    if (std::signbit(value)) back = -back;
    if (n.dig[0] != 0 && back != value) {
      DoubleToNumber(static_cast<double>(value), roundTrip, n);
      NumberToString(out, n, 'G', roundTrip);
    } else {
      NumberToString(out, n, 'G', precision);
    }
    return;
  }
  // Cutting to 15 digits first decides ties: the double 2.675 lies just below that value, but its
  // 15 digits are 2.67500000000000, so F2 gives 2.68.
  int digitsWanted = precision;
  if ((fmt == 'E' || fmt == 'e') && digits > precision - 1) digitsWanted = roundTrip;
  if ((fmt == 'G' || fmt == 'g') && digits > precision) digitsWanted = roundTrip;
  DoubleToNumber(static_cast<double>(value), digitsWanted, n);
  if (fmt != 0)
    NumberToString(out, n, fmt, digits);
  else
    NumberToStringFormat(out, n, format);
}

}  // namespace

void AppendInteger(std::string& out, uint64_t bits, bool isSigned, int bytes, std::string_view format) {
  int digits;
  const char fmt = ParseFormatSpecifier(format, digits);
  const bool negative = isSigned && static_cast<int64_t>(bits) < 0;
  // Negating in unsigned arithmetic also holds for the smallest 64-bit value, whose magnitude does
  // not fit a signed type.
  const uint64_t magnitude = negative ? ~bits + 1 : bits;
  switch (fmt) {
    case 'G':
    case 'g':
      // G with a digit count rounds and may need an exponent, so it takes the route through
      // Number: 12345 with G2 gives 1.2E+04.
      if (digits > 0) break;
      [[fallthrough]];
    case 'D':
    case 'd':
      if (negative) out += '-';
      AppendDigits(out, magnitude, digits < 1 ? 1 : digits);
      return;
    case 'X':
    case 'x': {
      // Two's complement of the value's own width: (int)-1 is FFFFFFFF, (short)-1 FFFF.
      const uint64_t masked = bytes >= 8 ? bits : bits & ((uint64_t{1} << (bytes * 8)) - 1);
      const char* hex = fmt == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
      char buf[16];
      int count = 0;
      uint64_t v = masked;
      do {
        buf[count++] = hex[v & 0xF];
        v >>= 4;
      } while (v != 0);
      for (int i = count; i < digits; ++i) out += '0';
      while (count > 0) out += buf[--count];
      return;
    }
    default:
      break;
  }
  Number n;
  // Default 'G' precision: 10 digits for types up to 32 bits, 19 for long, 20 for ulong.
  n.precision = bytes < 8 ? 10 : isSigned ? 19 : 20;
  IntegerToNumber(magnitude, negative, n);
  if (fmt != 0)
    NumberToString(out, n, fmt, digits);
  else
    NumberToStringFormat(out, n, format);
}

void AppendFloat(std::string& out, float value, std::string_view format) {
  AppendFloating(out, value, format, kFloatPrecision, 9);
}

void AppendDouble(std::string& out, double value, std::string_view format) {
  AppendFloating(out, value, format, kDoublePrecision, 17);
}

}  // namespace firelane::format_detail
