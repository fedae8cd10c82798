#include "common/FormatArg.h"

#include "common/FormatException.h"
#include "common/NumberFormat.h"

namespace firelane {
namespace {

void AppendEnum(std::string& out, const FormatArg::Named& e, std::string_view format) {
  // An enumeration takes exactly one of G, F (its name), D (its number) or X (its number
  // in hex at the full width of the underlying type).
  if (format.empty()) {
    out += e.name;
    return;
  }
  if (format.size() == 1) {
    switch (format[0]) {
      case 'G': case 'g': case 'F': case 'f':
        out += e.name;
        return;
      case 'D': case 'd':
        format_detail::AppendInteger(out, e.value.bits, e.value.isSigned, e.value.bytes, "D");
        return;
      case 'X': case 'x': {
        const char pattern[] = {'X', static_cast<char>('0' + e.value.bytes * 2 / 10),
                             static_cast<char>('0' + e.value.bytes * 2 % 10), 0};
        format_detail::AppendInteger(out, e.value.bits, e.value.isSigned, e.value.bytes, pattern);
        return;
      }
      default:
        break;
    }
  }
  throw FormatException(R"(Format String can be only "G", "g", "X", "x", "F", "f", "D" or "d".)");
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  // Text, bool and characters ignore the format part, as types without their own
  // formatting do in .NET.
  struct Visitor {
    std::string& out;
    std::string_view format;
    void operator()(std::monostate) const {}
    void operator()(bool b) const { out += b ? "True" : "False"; }
    void operator()(char c) const { out += c; }
    void operator()(const Integer& i) const {
      format_detail::AppendInteger(out, i.bits, i.isSigned, i.bytes, format);
    }
    void operator()(float f) const { format_detail::AppendFloat(out, f, format); }
    void operator()(double d) const { format_detail::AppendDouble(out, d, format); }
    void operator()(const std::string& s) const { out += s; }
    void operator()(std::string_view s) const { out += s; }
    void operator()(const Named& e) const { AppendEnum(out, e, format); }
  };
  std::visit(Visitor{out, format}, m_value);
}

std::string FormatArg::ToString(std::string_view format) const {
  std::string out;
  AppendTo(out, format);
  return out;
}

}  // namespace firelane
