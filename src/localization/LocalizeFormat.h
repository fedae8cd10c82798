#pragma once
// Fills a string-table text with a label's six parameters: {0}..{5}, {0:00}, {1,-4:f1}, and
// doubled braces for literal ones. Every text goes through it, placeholders or not.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "localization/LocParam.h"

namespace firelane {

// A malformed text: a placeholder index of 6 or more, or unbalanced braces.
class LocalizeFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int LocParamMax = 6;
using LocParams = std::array<LocParam, LocParamMax>;

std::string FormatLocalized(std::string_view text, const LocParams& params);

}  // namespace firelane
