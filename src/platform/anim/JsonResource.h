#pragma once
// Reads a JSON data file (animation states, particle effects) by its path under the resource
// roots: $FIRELANE_RESOURCES (colon-separated), then the source tree's resources folder.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonResource {
 public:
  // The parsed file "<root>/<relativePath>" of the first root that has it. On failure returns
  // none and says why in *error (missing everywhere, or where the parse failed).
  static std::optional<nlohmann::json> Load(const std::string& relativePath, std::string* error);

  static std::vector<std::string> roots();
  // Tests put their fixture folders here; an empty list goes back to the default order.
  static void SetRoots(std::vector<std::string> roots);
};

}  // namespace engine
