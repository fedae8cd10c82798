#pragma once
// Where resources are looked up: folders searched in order for "<root>/<path><ext>".
// Default order: $FIRELANE_RESOURCES (colon-separated), the build's resources, the source
// resources. On Android the one root is the package's assets (relative paths).
#include <string>
#include <vector>

namespace engine {

class ResourceRoots {
 public:
  static std::vector<std::string> roots();
  // Replaces the search order (tests, tools); ResetRoots goes back to the default.
  static void SetRoots(std::vector<std::string> roots);
  static void ResetRoots();

  // The project folder that holds DevResources/ (the plain development tables).
  // $FIRELANE_PROJECT_DIR, else the source tree.
  static std::string projectFolder();
  static void SetProjectFolder(std::string folder);
};

}  // namespace engine
