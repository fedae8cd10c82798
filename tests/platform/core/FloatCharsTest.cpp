// The fast_float parser behind FloatFromChars must answer exactly as the standard from_chars
// of the desktop's library does: same value bits, same end pointer, same error.
#include "platform/core/FloatChars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Both types read the same texts, so a row can be ordinary for one and extreme for the other:
// 1e308 fits a double but overflows a float, and 7e-46 is a plain double but less than half the
// smallest float. Other rows cover signed zero, infinities and NaN, unfinished exponents, and text
// that must be refused or read only in part.
const char* const kCases[] = {
    "0", "-0", "1", "1.5", "-2.25", ".5", "5.", "1e3", "1E-3", "1e+2", "12.5e-1x", "3.14159265358979323846",
    "0.1", "123456789012345678901234567890", "0.000000000000000000000000000001", "1e308", "1.7976931348623157e308",
    "1.8e308", "1e309", "-1e400", "4.9e-324", "2e-324", "1e-400", "-1e-400", "0e-999", "0.0000e99999",
    "inf", "-INF", "infinity", "infinit", "nan", "NaN(123)", "+1", " 1", "", "-", ".", "e5", "1e", "1e+", "x1",
    "0x1p3", "1,5", "3.4028235e38", "3.5e38", "1e-46", "1.4e-45", "7e-46",
};

template <typename T>
void ExpectSameAsStandard(const std::string& text) {
  SCOPED_TRACE(text);
  const char* first = text.data();
  const char* last = first + text.size();
  // Both start from the same odd value, so a parser that writes its result on an error where the
  // other does not is caught.
  T ours = T(42.5), theirs = T(42.5);
  const auto a = engine::FloatFromChars(first, last, ours);
  const auto b = std::from_chars(first, last, theirs);
  EXPECT_EQ(a.ec, b.ec);
  EXPECT_EQ(a.ptr - first, b.ptr - first);
  // NaN is unequal to itself. For NaN only the kind of value is compared, not the bits.
  if (theirs != theirs) {
    EXPECT_NE(ours, ours);
  } else {
    // Comparing bytes tells -0 from 0, which == would treat as equal.
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0) << ours << " vs " << theirs;
  }
}

TEST(FloatCharsTest, DoublesParseAsTheStandardLibraryDoes) {
  for (const char* c : kCases) ExpectSameAsStandard<double>(c);
}

TEST(FloatCharsTest, FloatsParseAsTheStandardLibraryDoes) {
  for (const char* c : kCases) ExpectSameAsStandard<float>(c);
}

TEST(FloatCharsTest, FixedAndScientificFormatsLimitTheExponent) {
  // Fixed reads only the 1 of "1e5" and stops at the e, while scientific refuses "15" for want of
  // an exponent.
  for (const char* c : {"1e5", "15", "2.5E-2", "7"}) {
    SCOPED_TRACE(c);
    const char* last = c + std::strlen(c);
    for (auto f : {std::chars_format::fixed, std::chars_format::scientific}) {
      double ours = -1, theirs = -1;
      const auto a = engine::FloatFromChars(c, last, ours, f);
      const auto b = std::from_chars(c, last, theirs, f);
      EXPECT_EQ(a.ec, b.ec);
      EXPECT_EQ(a.ptr, b.ptr);
      EXPECT_EQ(ours, theirs);
    }
  }
}

TEST(FloatCharsTest, ScientificDigitsAreTheStandardLibrarysCorrectlyRoundedOnes) {
  // Includes exact ties, where the rounding rule shows: 2.5 to no decimals and 0.125, which is
  // 1.25e-1, to one. 9.5 and 99.95 can carry into a new leading digit, and 5e-324 and 1.79e308 are
  // the ends of the range.
  const double values[] = {0.0, 1.0, 0.1, 2.5, 0.125, 1e21, 123456789.125, 5e-324, 1.7976931348623157e308,
                           0.3, 2.0 / 3.0, 1e-7, 9.5, 99.95, 1234.5678, 6.02214076e23};
  for (double v : values)
    for (int precision : {0, 1, 2, 5, 14, 16, 20}) {
      SCOPED_TRACE(testing::Message() << v << " to " << precision);
      char ours[64] = {}, theirs[64] = {};
      const auto a = engine::FloatToCharsScientific(ours, ours + 63, v, precision);
      const auto b = std::to_chars(theirs, theirs + 63, v, std::chars_format::scientific, precision);
      ASSERT_EQ(a.ec, b.ec);
      // Neither function writes a terminator, so the strings are cut at the returned pointers.
      EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr));
    }
  // 1.5 to three decimals is "1.500e+00", nine characters, which cannot fit in four.
  char tiny[4];
  EXPECT_EQ(engine::FloatToCharsScientific(tiny, tiny + 4, 1.5, 3).ec, std::errc::value_too_large);
}

}  // namespace
