/*
 * Translates between the readable board tokens and catalogue keys through one table, so reading
 * and writing cannot disagree. ParseBoard splits each row and asks KeyOf for every token, and
 * BoardKeys drops the stars from its result.
 */
#include "BoardText.h"

#include <map>
#include <sstream>

namespace testsupport {

namespace {
const std::map<std::string, int>& Keys() {
  // Built on first use: ud to dr are 1 to 6, their holds 11 to 16, starts 21 to 24, ends 31 to 34.
  static const std::map<std::string, int> keys = [] {
    std::map<std::string, int> k{{"..", 100}};
    const char* shapes[6] = {"ud", "lr", "ul", "ur", "dl", "dr"};
    const char* holds[6] = {"UD", "LR", "UL", "UR", "DL", "DR"};
    for (int i = 0; i < 6; ++i) k[shapes[i]] = 1 + i, k[holds[i]] = 11 + i;
    const char* arrows[4] = {"^", "v", "<", ">"};
    for (int d = 0; d < 4; ++d) k[std::string("S") + arrows[d]] = 21 + d, k[std::string("E") + arrows[d]] = 31 + d;
    return k;
  }();
  return keys;
}
}  // namespace

int KeyOf(const std::string& token) {
  std::string t = token;
  if (!t.empty() && t.back() == '*') t.pop_back();
  if (t.size() > 1 && t[0] == '#') {
    try {
      size_t used = 0;
      const int key = std::stoi(t.substr(1), &used);
      // The whole rest must be digits: "#44" uses 2 characters, and 2 + 1 is its length; "#44x"
      // fails.
      return used + 1 == t.size() ? key : -1;
    } catch (const std::exception&) {
      return -1;
    }
  }
  auto it = Keys().find(t);
  return it == Keys().end() ? -1 : it->second;
}

std::string TokenOf(int key) {
  for (const auto& [token, k] : Keys())
    if (k == key) return token;
  return "#" + std::to_string(key);
}

BoardRows ParseBoard(const std::vector<std::string>& rows) {
  BoardRows out;
  for (const auto& r : rows) {
    std::istringstream in(r);
    // Added before any token is read, so a blank row stays as an empty row.
    out.emplace_back();
    for (std::string tok; in >> tok;) {
      const int key = KeyOf(tok);
      if (key < 0) throw std::invalid_argument("unknown board token \"" + tok + "\"");
      out.back().push_back({key, tok.back() == '*'});
    }
  }
  return out;
}

std::vector<std::vector<int>> BoardKeys(const std::vector<std::string>& rows) {
  std::vector<std::vector<int>> out;
  for (const auto& row : ParseBoard(rows)) {
    out.emplace_back();
    for (const auto& c : row) out.back().push_back(c.key);
  }
  return out;
}

}  // namespace testsupport
