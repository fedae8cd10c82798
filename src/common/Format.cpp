/*
 * Expands composite format strings. AppendFormat alternates between copying literal text and
 * parsing one "{index,width:format}" item, then lets the chosen FormatArg write its own text. The
 * Format overloads only wrap it with a fresh output string. Errors leave by exception, so text
 * already appended to the caller's string stays there.
 */
#include "common/Format.h"

namespace firelane {
namespace {

[[noreturn]] void FormatError() { throw FormatException("Input string was not in a correct format."); }

// Alignment counts UTF-16 units, as .NET does: a 4-byte UTF-8 sequence is two.
size_t TextWidth(std::string_view s) {
  // Continuation bytes (10xxxxxx) add nothing and a lead byte adds one, so a two-byte letter
  // counts 1. A lead byte from 0xF0 up passes both tests and counts 2.
  size_t width = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++width;
    if (c >= 0xF0) ++width;
  }
  return width;
}

}  // namespace

// The parser is the .NET Framework's AppendFormat, rule for rule: "{{" and "}}" are literal
// braces, a lone "}" is an error, spaces may follow the index and the alignment, and the
// index is checked before the rest of the item is read.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  const size_t len = format.size();
  size_t pos = 0;
  char ch = 0;
  std::string itemFormat;
  std::string text;
  while (true) {
    while (pos < len) {
      ch = format[pos++];
      if (ch == '}') {
        if (pos < len && format[pos] == '}')
          ++pos;
        else
          FormatError();
      } else if (ch == '{') {
        if (pos < len && format[pos] == '{') {
          ++pos;
        } else {
          // Step back onto the brace, so that pos == len below means the text ended and not that
          // an item began. A format ending in a lone "{" then fails at the next check.
          --pos;
          break;
        }
      }
      out += ch;
    }
    if (pos == len) break;
    ++pos;
    if (pos == len || (ch = format[pos]) < '0' || ch > '9') FormatError();
    size_t index = 0;
    do {
      index = index * 10 + static_cast<size_t>(ch - '0');
      if (++pos == len) FormatError();
      // The cap stops the digits before the index can overflow; an index that large then fails the
      // range check unless there are as many arguments.
      ch = format[pos];
    } while (ch >= '0' && ch <= '9' && index < 1000000);
    if (index >= args.size()) throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    while (pos < len && (ch = format[pos]) == ' ') ++pos;
    bool leftJustify = false;
    size_t width = 0;
    if (ch == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      if (pos == len) FormatError();
      ch = format[pos];
      if (ch == '-') {
        leftJustify = true;
        if (++pos == len) FormatError();
        ch = format[pos];
      }
      if (ch < '0' || ch > '9') FormatError();
      do {
        width = width * 10 + static_cast<size_t>(ch - '0');
        if (++pos == len) FormatError();
        ch = format[pos];
      } while (ch >= '0' && ch <= '9' && width < 1000000);
    }
    while (pos < len && (ch = format[pos]) == ' ') ++pos;
    // The buffer is shared by all items, so an earlier item's format must not carry over.
    itemFormat.clear();
    if (ch == ':') {
      ++pos;
      while (true) {
        if (pos == len) FormatError();
        ch = format[pos++];
        if (ch == '{') {
          if (pos < len && format[pos] == '{')
            ++pos;
          else
            FormatError();
        } else if (ch == '}') {
          if (pos < len && format[pos] == '}') {
            ++pos;
          } else {
            // Leave pos on the closing brace, where an item without a format part also stands.
            --pos;
            break;
          }
        }
        itemFormat += ch;
      }
    }
    // Catches stray characters, and also "{0 " cut off after its spaces, where ch is still a
    // space.
    if (ch != '}') FormatError();
    ++pos;
    if (width == 0) {
      args[index].AppendTo(out, itemFormat);
      continue;
    }
    // Padding depends on the finished length, so the text is built aside first. "{0,-5:f2}" with
    // 1.5 gives "1.50", 4 wide, and one space after it.
    text.clear();
    args[index].AppendTo(text, itemFormat);
    const size_t used = TextWidth(text);
    // Longer text is never cut; the test also keeps the unsigned subtraction from wrapping.
    const size_t pad = width > used ? width - used : 0;
    if (!leftJustify) out.append(pad, ' ');
    out += text;
    if (leftJustify) out.append(pad, ' ');
  }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 8 * args.size());
  AppendFormat(out, format, args);
  return out;
}

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
  // The explicit span picks the other overload; passing args itself would call this one again.
  return Format(format, std::span<const FormatArg>(args));
}

}  // namespace firelane
