/*
 * Finds art files in the source tree and reads just enough of them for the tests, by text search
 * instead of an XML parser. ReadSvgSize loads a file, cuts out the opening svg tag and takes its
 * attributes by regex; Sprite only turns an atlas and a name into a path for it. Nothing is
 * cached, so each call reads the disk again.
 */
#include "ArtFiles.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace arttest {

std::filesystem::path ResourceDir() { return std::filesystem::path(FIRELANE_SOURCE_DIR) / "resources"; }
std::filesystem::path ArtDir() { return ResourceDir() / "Art"; }

namespace {
// A file that cannot be opened yields an empty string, which ReadJson then rejects with a parse
// exception.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  // The leading whitespace stops "width" from matching inside "stroke-width". Only double-quoted
  // values are found.
  const std::regex re("\\s" + name + "=\"([^\"]*)\"");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return std::nullopt;
  return m[1].str();
}

int PositiveInt(const std::string& text) {
  // At most five digits keeps stoi from overflowing. "268" gives 268; "12px", "1.5" and "-3" give
  // 0, which the caller treats as unusable.
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit)) return 0;
  return std::stoi(text);
}
}  // namespace

std::optional<SvgSize> ReadSvgSize(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  const std::string text = ReadAll(file);
  const auto open = text.find("<svg");
  if (open == std::string::npos || text.find("</svg>") == std::string::npos) return std::nullopt;
  // Stopping at the first '>' keeps attributes of child elements out of the search.
  const std::string tag = text.substr(open, text.find('>', open) - open);
  SvgSize size;
  size.width = PositiveInt(Attribute(tag, "width").value_or(""));
  size.height = PositiveInt(Attribute(tag, "height").value_or(""));
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  if (auto border = Attribute(tag, "data-border")) {
    std::vector<int> v;
    std::stringstream in(*border);
    // "4,5,6,7" becomes {4, 5, 6, 7}. The number of values is not checked here, and stoi throws on
    // text that is not a number.
    for (std::string part; std::getline(in, part, ',');) v.push_back(std::stoi(part));
    size.border = v;
  }
  return size;
}

std::optional<SvgSize> Sprite(const std::string& atlas, const std::string& name) {
  return ReadSvgSize(ArtDir() / atlas / (name + ".svg"));
}

nlohmann::json ReadJson(const std::filesystem::path& file) { return nlohmann::json::parse(ReadAll(file)); }

std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& dir, const std::string& ext) {
  std::vector<std::filesystem::path> out;
  if (!std::filesystem::is_directory(dir)) return out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  // Directory iteration has no specified order, so sorting keeps test output stable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace arttest
