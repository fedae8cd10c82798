#pragma once
// Composite formatting with the rules of the .NET Framework runtime the game's texts were
// written for: "{0}", "{1:00}", "{0,-5:f2}", "{{" and "}}"; invariant culture. A malformed
// format or an index beyond the arguments raises FormatException.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/FormatArg.h"
#include "common/FormatException.h"

namespace firelane {

std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, const std::vector<FormatArg>& args);
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

// A single array of FormatArg (std::array, span of non-const) goes to the overload above.
template <class... Args>
  requires(!(sizeof...(Args) == 1 && (std::is_convertible_v<const Args&, std::span<const FormatArg>> && ...)))
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return Format(format, std::span<const FormatArg>());
  } else {
    const FormatArg list[] = {FormatArg::Borrow(args)...};
    return Format(format, std::span<const FormatArg>(list));
  }
}

// One value's text for a format part alone, as the value's own ToString(format) gives it.
template <class T>
std::string ToFormattedString(const T& value, std::string_view format = {}) {
  return FormatArg::Borrow(value).ToString(format);
}

}  // namespace firelane
