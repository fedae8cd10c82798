/*
 * Searches the added roots first, then those of ResourceRoots, and returns the first regular file
 * found.
 */
#include "platform/render/ResourceFiles.h"

#include <filesystem>

#include "platform/resources/ResourceRoots.h"

namespace engine {
namespace {
std::vector<std::string>& Added() {
  static std::vector<std::string> roots;
  return roots;
}
}  // namespace

std::vector<std::string> ResourceFiles::Roots() {
  std::vector<std::string> roots = Added();
  for (auto& r : ResourceRoots::roots()) roots.push_back(r);
  return roots;
}

std::optional<std::string> ResourceFiles::Find(const std::string& relativePath) {
  std::error_code ec;
  for (const std::string& root : Roots()) {
    std::filesystem::path p = std::filesystem::path(root) / relativePath;
    // With an error code the check does not throw; a root that cannot be read counts as a miss.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

// The newest root goes first: adding A, then B, searches B before A.
void ResourceFiles::AddRoot(const std::string& root) { Added().insert(Added().begin(), root); }

void ResourceFiles::ClearAddedRoots() { Added().clear(); }

}  // namespace engine
