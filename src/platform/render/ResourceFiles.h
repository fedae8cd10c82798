#pragma once
// Finds a resource file by its path under the resource roots: $FIRELANE_RESOURCES (colon
// separated), then the build's resources folder, then the source tree's resources folder.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceFiles {
 public:
  static std::vector<std::string> Roots();
  // The first existing file "<root>/<relativePath>", or none.
  static std::optional<std::string> Find(const std::string& relativePath);
  // Tests and tools may put a root first.
  static void AddRoot(const std::string& root);
  static void ClearAddedRoots();
};

}  // namespace engine
