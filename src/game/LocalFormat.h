#pragma once
// Stand-in for the shared composite formatter until it is available here: indexed
// placeholders "{0}" and zero-padded integers "{0:00}", doubled braces for literal ones.
// Only the table and progress code uses it, for file names, keys and log lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace firelane::localfmt {

struct Arg {
  bool isInt = false;
  int64_t number = 0;
  std::string text;
};

std::string FormatArgs(std::string_view fmt, const std::vector<Arg>& args);

template <class T>
Arg MakeArg(const T& v) {
  if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return Arg{true, static_cast<int64_t>(v), {}};
  else
    return Arg{false, 0, std::string(v)};
}

template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
  return FormatArgs(fmt, std::vector<Arg>{MakeArg(args)...});
}

}  // namespace firelane::localfmt
