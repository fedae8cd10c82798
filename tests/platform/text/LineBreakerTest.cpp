#include <gtest/gtest.h>

#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

using engine::LineBreaker;

namespace {

// Every character is 10 units wide.
float Measure(std::string_view s) { return 10.f * static_cast<float>(engine::DecodeUtf8(s).size()); }

TEST(LineBreaker, Cases) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    float width;
    Lines expected;
  } cases[] = {
      {"fire truck road", 100, {"fire truck", "road"}},
      {"fire truck road", 0, {"fire truck road"}},                 // no wrapping
      {"one\ntwo three", 100, {"one", "two three"}},               // explicit breaks stay
      {"extinguisher", 50, {"extin", "guish", "er"}},              // an overlong word breaks anywhere
      {"火を消そう消防車", 40, {"火を消そ", "う消防車"}},           // kana and kanji break anywhere
      {"火を消そう。消防車", 50, {"火を消そ", "う。消防車"}},     // but never before 。
      {"「消防車」が来る", 40, {"「消防", "車」が来", "る"}},     // nor after 「 or before 」
      {"불을 끄세요 소방차", 60, {"불을 끄세요", "소방차"}},          // hangul breaks at spaces
      {"", 100, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineBreaker::Wrap(c.text, c.width, Measure), c.expected) << c.text;
}

}  // namespace
