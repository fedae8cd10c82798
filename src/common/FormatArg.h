#pragma once
// One parameter of a composite format. Holds numbers with their width and signedness (so
// {0:X} of a negative value prints the type's own two's complement), text, and enumerations
// with the name their ToString gives. A default-constructed argument prints as empty text.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace firelane {

namespace format_detail {
struct NoToString {};
// Hides every outer ToString, so only argument-dependent lookup supplies candidates.
void ToString(NoToString) = delete;

template <class T>
concept HasToString = requires(const T& v) {
  { ToString(v) } -> std::convertible_to<std::string_view>;
};

template <class T>
std::string CallToString(const T& v) {
  return std::string(std::string_view(ToString(v)));
}
}  // namespace format_detail

class FormatArg {
 public:
  struct Integer {
    uint64_t bits;  // the value, sign-extended when signed
    bool isSigned;
    int bytes;      // 1, 2, 4 or 8
  };
  struct Named {
    std::string name;
    Integer value;
  };

  FormatArg() = default;

  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, FormatArg>)
  FormatArg(const T& value) : m_value(Convert(value, false)) {}

  // Like the constructor, but text is referenced instead of copied: only for arguments
  // that outlive the formatting call.
  template <class T>
  static FormatArg Borrow(const T& value) {
    FormatArg a;
    if constexpr (std::same_as<std::remove_cvref_t<T>, FormatArg>)
      a = value;
    else
      a.m_value = Convert(value, true);
    return a;
  }

  bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
  // The text of this argument for a format item's format part (empty: the default text).
  void AppendTo(std::string& out, std::string_view format) const;
  std::string ToString(std::string_view format = {}) const;

 private:
  using Value = std::variant<std::monostate, bool, char, Integer, float, double, std::string,
                             std::string_view, Named>;

  template <class I>
  static Integer MakeInteger(I v) {
    if constexpr (std::is_signed_v<I>)
      return {static_cast<uint64_t>(static_cast<int64_t>(v)), true, static_cast<int>(sizeof(I))};
    else
      return {static_cast<uint64_t>(v), false, static_cast<int>(sizeof(I))};
  }

  template <class T>
  static Value Convert(const T& v, bool borrow) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::same_as<U, bool>) {
      return v;
    } else if constexpr (std::same_as<U, char>) {
      return v;
    } else if constexpr (std::is_enum_v<U>) {
      const Integer number = MakeInteger(static_cast<std::underlying_type_t<U>>(v));
      if constexpr (format_detail::HasToString<U>)
        return Named{format_detail::CallToString(v), number};
      else
        return number;
    } else if constexpr (std::is_integral_v<U>) {
      return MakeInteger(v);
    } else if constexpr (std::same_as<U, float>) {
      return v;
    } else if constexpr (std::is_floating_point_v<U>) {
      return static_cast<double>(v);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
      const char* s = v;
      if (!s) return std::monostate{};
      if (borrow) return std::string_view(s);
      return std::string(s);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      if (borrow) return std::string_view(v);
      return std::string(std::string_view(v));
    } else if constexpr (format_detail::HasToString<U>) {
      return format_detail::CallToString(v);
    } else {
      static_assert(sizeof(U) == 0, "no composite-format text for this type: give it a ToString(const T&)");
    }
  }

  Value m_value;
};

}  // namespace firelane
