#pragma once
// Greedy line breaking. Latin and Korean break at spaces; Japanese and Chinese may break
// between any two characters, except before closing marks (、。」ー…) and after opening ones;
// a word wider than the line is broken between characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LineBreaker {
 public:
  using Measure = std::function<float(std::string_view)>;
  // maxWidth <= 0: only explicit newlines break. Trailing spaces are dropped from each line.
  static std::vector<std::string> Wrap(std::string_view text, float maxWidth, const Measure& measure);
  // Characters between which a line may break without a space (kana, kanji, full-width forms).
  static bool IsBreakAnywhere(char32_t cp);
  static bool IsNoBreakBefore(char32_t cp);
  static bool IsNoBreakAfter(char32_t cp);
};

}  // namespace engine
