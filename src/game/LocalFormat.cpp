/*
 * Fills numbered placeholders such as {0} or {0:00} in one pass from left to right. Inserted text
 * is not scanned again, and a placeholder with a bad or too large index is copied out unchanged.
 */
#include "game/LocalFormat.h"

namespace firelane::localfmt {

std::string FormatArgs(std::string_view fmt, const std::vector<Arg>& args) {
  std::string out;
  out.reserve(fmt.size() + 16);
  for (size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    // A doubled brace stands for a single one, so {{0}} comes out as {0} and no argument is used.
    if ((c == '{' || c == '}') && i + 1 < fmt.size() && fmt[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = fmt.find('}', i);
    if (close == std::string_view::npos) {
      out.append(fmt.substr(i));
      break;
    }
    std::string_view spec = fmt.substr(i + 1, close - i - 1);
    const size_t colon = spec.find(':');
    std::string_view index = spec.substr(0, colon);
    std::string_view pad = colon == std::string_view::npos ? std::string_view{} : spec.substr(colon + 1);
    size_t n = 0;
    bool ok = !index.empty();
    for (char d : index) {
      if (d < '0' || d > '9') ok = false;
      n = n * 10 + static_cast<size_t>(d - '0');
    }
    if (!ok || n >= args.size()) {
      out.append(fmt.substr(i, close - i + 1));
    } else if (args[n].isInt) {
      const int64_t v = args[n].number;
      std::string digits = std::to_string(v < 0 ? -v : v);
      // Only the length of the pad counts, and the sign is added afterwards: -5 with {0:00}
      // becomes 05 and then -05.
      if (digits.size() < pad.size()) digits.insert(0, pad.size() - digits.size(), '0');
      if (v < 0) out += '-';
      out += digits;
    } else {
      out += args[n].text;
    }
    i = close;
  }
  return out;
}

}  // namespace firelane::localfmt
