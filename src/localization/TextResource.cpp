/*
 * Finds a text file by trying the resource roots in order and, within each root, a fixed list of
 * extensions. The root counts before the extension: a .csv in an earlier root hides an .xml of the
 * same path in a later one. The roots are worked out anew on each load, so a changed environment
 * variable takes effect at the next call.
 */
#include "localization/TextResource.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace firelane {

std::vector<std::string> TextResourceRoots() {
  std::vector<std::string> roots;
  if (const char* env = std::getenv("FIRELANE_RESOURCES")) {
    std::string_view list(env);
    while (!list.empty()) {
      const size_t colon = list.find(':');
      std::string_view root = list.substr(0, colon);
      // Empty parts are skipped: "/a::/b" gives "/a" and "/b".
      if (!root.empty()) roots.emplace_back(root);
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  roots.emplace_back(std::string(FIRELANE_SOURCE_DIR) + "/resources");
  return roots;
}

std::optional<TextResource> LoadTextResource(std::string_view path) {
  if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
  static const char* const kExtensions[] = {".xml", ".txt", ".json", ".csv", ""};
  for (const std::string& root : TextResourceRoots()) {
    for (const char* ext : kExtensions) {
      const std::filesystem::path file = std::filesystem::path(root) / (std::string(path) + ext);
      // With the error code, a path that cannot be examined counts as absent instead of throwing.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      std::ifstream in(file, std::ios::binary);
      if (!in) continue;
      std::ostringstream text;
      text << in.rdbuf();
      return TextResource{std::string(path), text.str()};
    }
  }
  return std::nullopt;
}

}  // namespace firelane
