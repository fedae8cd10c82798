#include "platform/render/ResourceFiles.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
std::vector<std::string>& Added() {
  static std::vector<std::string> roots;
  return roots;
}
}  // namespace

std::vector<std::string> ResourceFiles::Roots() {
  std::vector<std::string> roots = Added();
  if (const char* env = std::getenv("FIRELANE_RESOURCES")) {
    std::string s = env;
    size_t start = 0;
    while (start <= s.size()) {
      const size_t end = s.find(':', start);
      const std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!part.empty()) roots.push_back(part);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
#ifdef FIRELANE_BUILD_RESOURCES
  roots.push_back(FIRELANE_BUILD_RESOURCES);
#endif
#ifdef FIRELANE_SOURCE_DIR
  roots.push_back(std::string(FIRELANE_SOURCE_DIR) + "/resources");
#endif
  return roots;
}

std::optional<std::string> ResourceFiles::Find(const std::string& relativePath) {
  std::error_code ec;
  for (const std::string& root : Roots()) {
    std::filesystem::path p = std::filesystem::path(root) / relativePath;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

void ResourceFiles::AddRoot(const std::string& root) { Added().insert(Added().begin(), root); }

void ResourceFiles::ClearAddedRoots() { Added().clear(); }

}  // namespace engine
