#pragma once
// One format parameter of a keyed label: a number, a text, or absent (printed as nothing).
#include <concepts>
#include <string>
#include <string_view>
#include <variant>

namespace firelane {

class LocParam {
 public:
  using Value = std::variant<std::monostate, long long, double, std::string>;

  LocParam() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  LocParam(T v) : m_value(static_cast<long long>(v)) {}
  template <std::floating_point T>
  LocParam(T v) : m_value(static_cast<double>(v)) {}
  LocParam(const char* s) {
    if (s) m_value = std::string(s);
  }
  LocParam(std::string s) : m_value(std::move(s)) {}
  LocParam(std::string_view s) : m_value(std::string(s)) {}

  // The empty text a label gets for the parameters a call does not give.
  static LocParam Empty() { return LocParam(std::string()); }

  const Value& value() const { return m_value; }
  bool absent() const { return std::holds_alternative<std::monostate>(m_value); }
  // The value as plain text, without a format.
  std::string ToString() const;
  bool operator==(const LocParam&) const = default;

 private:
  Value m_value;
};

}  // namespace firelane
