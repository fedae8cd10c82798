// Expected texts are what .NET Framework's String.Format gives (invariant culture).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <limits>
#include <string>
#include <vector>

#include "common/Format.h"

using namespace firelane;

namespace fmttest {
enum class Fruit : int32_t { Apple = 1, Pear = 2 };
// Kept in the namespace of its type so that argument-dependent lookup can find it from the
// formatting code.
std::string ToString(Fruit f) { return f == Fruit::Apple ? "Apple" : "Pear"; }
// Has no ToString, so it is formatted as its number: "{0:00}" gives "03", whereas the same pattern
// on Fruit raises.
enum Plain : int16_t { PlainThree = 3 };
struct Cell {
  int x, y;
};
std::string ToString(const Cell& c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
}  // namespace fmttest

namespace {

// One row of the tables below; the arguments are a vector because rows differ in how many they
// pass and of what kind.
struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

// GoogleTest finds this by its name and parameter type and uses it to show a row by its format and
// expected text when a test fails.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.format << "\" -> \"" << c.expected << '"'; }

class FormatCases : public ::testing::TestWithParam<Case> {};

TEST_P(FormatCases, GivesTheFrameworkText) {
  const Case& c = GetParam();
  EXPECT_EQ(Format(c.format, c.args), c.expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The width of negative hex follows the argument's type: -1 gives FFFF as int16_t and sixteen
// digits as int64_t. Plain X does not pad, so 0, 127, 255, 255 join to "07FFFFF". A comma after
// the last digit place divides by a thousand, 12345 to "12". Sections split by semicolons serve
// positive, negative and zero values, and the negative one supplies its own sign, so -5 gives
// "(5)". In the last row the doubled brace belongs to the pattern and the third one closes the
// item.
INSTANTIATE_TEST_SUITE_P(Integers, FormatCases, ::testing::Values(
  Case{"{0}", {42}, "42"},
  Case{"{0:00}", {5}, "05"},
  Case{"{0:00}", {-5}, "-05"},
  Case{"{0:00}", {123}, "123"},
  Case{"{0:000}", {7}, "007"},
  Case{"Stage_{0:00}_{1:00}", {3, 12}, "Stage_03_12"},
  Case{"{0:X}", {-1}, "FFFFFFFF"},
  Case{"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
  Case{"{0:X}", {int16_t{-1}}, "FFFF"},
  Case{"{0:X}", {int8_t{-2}}, "FE"},
  Case{"{0:X}", {uint8_t{255}}, "FF"},
  Case{"{0:x4}", {255}, "00ff"},
  Case{"{0:X}{1:X}{2:X}{3:X}", {0, 127, 255, 255}, "07FFFFF"},
  Case{"{0:D3}", {-7}, "-007"},
  Case{"{0:D}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
  Case{"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
  Case{"{0:N0}", {1234567}, "1,234,567"},
  Case{"{0:N}", {-1234}, "-1,234.00"},
  Case{"{0:f2}", {5}, "5.00"},
  Case{"{0:G3}", {12345}, "1.23E+04"},
  Case{"{0:E2}", {12345}, "1.23E+004"},
  Case{"{0:P0}", {1}, "100 %"},
  Case{"{0:C}", {-5}, "(\xC2\xA4" "5.00)"},
  Case{"{0:#,##0}", {1234567}, "1,234,567"},
  Case{"{0:0.0}", {5}, "5.0"},
  Case{"{0:#}", {0}, ""},
  Case{"{0:0,}", {12345}, "12"},
  Case{"{0:#;(#);zero}", {-5}, "(5)"},
  Case{"{0:#;(#);zero}", {0}, "zero"},
  Case{"{0:'#'0}", {5}, "#5"},
  Case{"{0:\\#0}", {5}, "#5"},
  Case{"{0:0}}}", {5}, "5}"}
));

INSTANTIATE_TEST_SUITE_P(Floating, FormatCases, ::testing::Values(
  Case{"{0}", {0.1f}, "0.1"},
  Case{"{0}", {1 / 3.f}, "0.3333333"},
  Case{"{0}", {16777216.f}, "1.677722E+07"},
  Case{"{0}", {0.1 + 0.2}, "0.3"},
  Case{"{0}", {1 / 3.0}, "0.333333333333333"},
  Case{"{0}", {1e15}, "1E+15"},
  Case{"{0}", {123456789012345.0}, "123456789012345"},
  Case{"{0}", {1e-5}, "1E-05"},
  Case{"{0}", {0.0001}, "0.0001"},
  Case{"{0}", {-0.0}, "0"},
  Case{"{0} {1} {2}", {kNaN, kInf, -kInf}, "NaN Infinity -Infinity"},
  Case{"{0:0.}", {2.5}, "3"},
  Case{"{0:0.}", {-2.5}, "-3"},
  Case{"{0:0.}", {3.5}, "4"},
  // The Framework drops the sign of a value that rounds to zero; .NET Core 3.0+ prints "-0".
  Case{"{0:0}", {-0.4}, "0"},
  Case{"{0:F2}", {-0.001}, "0.00"},
  Case{"{0:0;(0)}", {-0.4}, "0"},
  Case{"{0:f2}", {0.125}, "0.13"},
  Case{"{0:F2}", {2.675}, "2.68"},
  Case{"{0:F2}", {1.005f}, "1.01"},
  Case{"{0:f2}", {3.14159}, "3.14"},
  Case{"{0:N2}", {1234.5678}, "1,234.57"},
  Case{"{0:0.0}", {0.05}, "0.1"},
  Case{"{0:0.00}", {1.5}, "1.50"},
  Case{"{0:#.##}", {0.5}, ".5"},
  Case{"{0:0%}", {0.256}, "26%"},
  Case{"{0:0.0E+00}", {12345.0}, "1.2E+04"},
  Case{"{0:E}", {0.000123}, "1.230000E-004"},
  Case{"{0:R}", {0.1 + 0.2}, "0.30000000000000004"},
  Case{"{0:R}", {0.1}, "0.1"},
  Case{"{0:R}", {1 / 3.f}, "0.333333343"},
  Case{"{0:0.0} ms ({1:0.} fps)", {16.6666f, 60.0001f}, "16.7 ms (60 fps)"}
));

// A positive width pads on the left and a negative one on the right, and text longer than the
// width is never cut. The width counts characters, not bytes: the two Hangul syllables take six
// bytes in UTF-8 and still get two spaces at width 4. Doubled braces are read from the left, so
// "{{{0}}}" is a literal brace, the item and another literal brace. An empty argument prints
// nothing but is still padded.
INSTANTIATE_TEST_SUITE_P(Composite, FormatCases, ::testing::Values(
  Case{"{{0}}", {1}, "{0}"},
  Case{"{{{0}}}", {5}, "{5}"},
  Case{"a}}b{{", {}, "a}b{"},
  Case{"{0,5}|", {7}, "    7|"},
  Case{"{0,-5}|", {7}, "7    |"},
  Case{"{0,5:00}|", {3}, "   03|"},
  Case{"{0, 5}|{0 ,-3}|", {7}, "    7|7  |"},
  Case{"{0,3}", {"hello"}, "hello"},
  Case{"{0,4}", {"\xED\x95\x9C\xEA\xB8\x80"}, "  \xED\x95\x9C\xEA\xB8\x80"},  // two Hangul syllables
  Case{"{1}{0}{1}", {"a", "b"}, "bab"},
  Case{"[{0,3}]", {FormatArg()}, "[   ]"}
));

// Bools and strings ignore a numeric pattern. An enum with a ToString prints its name, but D gives
// its number and X eight digits, the width of its 32-bit base type. A char is text, whereas
// uint8_t is a number, so the pair prints "a200".
INSTANTIATE_TEST_SUITE_P(Kinds, FormatCases, ::testing::Values(
  Case{"{0} {1}", {true, false}, "True False"},
  Case{"{0:00}", {true}, "True"},
  Case{"{0}", {fmttest::Fruit::Pear}, "Pear"},
  Case{"{0:D}", {fmttest::Fruit::Pear}, "2"},
  Case{"{0:X}", {fmttest::Fruit::Apple}, "00000001"},
  Case{"{0:00}", {fmttest::PlainThree}, "03"},
  Case{"{0}", {fmttest::Cell{2, 5}}, "(2,5)"},
  Case{"{0:00}", {std::string("text")}, "text"},
  Case{"{0}{1}", {'a', uint8_t{200}}, "a200"},
  Case{"<{0}>", {static_cast<const char*>(nullptr)}, "<>"}
));

struct BadCase {
  const char* format;
  int argCount;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << '"' << c.format << "\" with " << c.argCount; }

class MalformedFormats : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedFormats, RaiseFormatException) {
  const BadCase& c = GetParam();
  // Each argument is a plain 1, which any of these items could print, so the exception can come
  // only from the format text or from an index beyond the list.
  std::vector<FormatArg> args(static_cast<size_t>(c.argCount), FormatArg(1));
  EXPECT_THROW(Format(c.format, args), FormatException) << c.format;
}

// An index equal to the argument count is already out of range, as in "{6}" with six. Spaces may
// follow the index but not come before it, so "{ 0}" raises while "{0 ,-3}" in the table above is
// fine.
INSTANTIATE_TEST_SUITE_P(Composite, MalformedFormats, ::testing::Values(
  BadCase{"{1}", 1}, BadCase{"{0}", 0}, BadCase{"{6}", 6}, BadCase{"{0", 1}, BadCase{"{", 1},
  BadCase{"}", 1}, BadCase{"a}b", 1}, BadCase{"{a}", 1}, BadCase{"{ 0}", 1}, BadCase{"{-1}", 1},
  BadCase{"{0,}", 1}, BadCase{"{0,-}", 1}, BadCase{"{0,x}", 1}, BadCase{"{0:00", 1},
  BadCase{"{0:{}", 1}, BadCase{"{0 x}", 1}, BadCase{"{99999999999}", 1}
));

TEST(FormatPatterns, UnsupportedSpecifiersRaise) {
  // R is for floating-point values only, and X and D for integers only, so each raises on the
  // other kind.
  EXPECT_THROW(Format("{0:R}", 5), FormatException);
  EXPECT_THROW(Format("{0:Q}", 5), FormatException);
  EXPECT_THROW(Format("{0:X}", 1.5), FormatException);
  EXPECT_THROW(Format("{0:D2}", 1.5f), FormatException);
  EXPECT_THROW(Format("{0:00}", fmttest::Fruit::Apple), FormatException);
  // The exception is a runtime_error, so generic handlers see it too.
  EXPECT_THROW(Format("{0:Q}", 5), std::runtime_error);
}

TEST(FormatArgs, OwnedTextOutlivesItsSourceAndBorrowedTextIsUsedInPlace) {
  std::vector<FormatArg> args;
  {
    std::string name = "a long label text beyond the small-string buffer";
    args.emplace_back(name);
    // Overwrites the source before it goes out of scope, so an argument that only pointed at it
    // would no longer give the first text.
    name.assign(name.size(), 'x');
  }
  std::vector<FormatArg> copy = args;
  // The copy has to own its text as well, since the arguments it was made from are gone before it
  // is used.
  args.clear();
  EXPECT_EQ(Format("{0}", copy), "a long label text beyond the small-string buffer");
  // The temporary string lives until the end of the whole expression, so its text can be used in
  // place during the call.
  EXPECT_EQ(Format("{0}-{1}", std::string("tmp"), std::string_view("view")), "tmp-view");
}

TEST(FormatArgs, ArraysOfArgumentsAreTheParameterList) {
  // Only two of the six are given; the other four are empty arguments, so "{5}" is valid and
  // prints nothing, while "{6}" raises.
  std::array<FormatArg, 6> params{1, std::string("two")};
  EXPECT_EQ(Format("{0}-{1}-{5}|", params), "1-two-|");
  EXPECT_EQ(Format("{1}", std::span<FormatArg>(params)), "two");
  EXPECT_THROW(Format("{6}", params), FormatException);
}

TEST(FormatArgs, ValueToStringMatchesTheItemText) {
  // The pattern is passed without braces or index and gives the same text as "{0:00}" does.
  EXPECT_EQ(ToFormattedString(-5, "00"), "-05");
  EXPECT_EQ(ToFormattedString(2.5, "0."), "3");
  EXPECT_EQ(FormatArg(0.5f).ToString(), "0.5");
  EXPECT_TRUE(FormatArg().isEmpty());
}

}  // namespace
