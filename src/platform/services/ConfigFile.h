#pragma once
// Build settings kept as JSON under resources/Config/ (ad ids, service addresses), found
// through the resource roots (ResourceFiles).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ConfigFile {
 public:
  // The roots searched, in order.
  static std::vector<std::string> Roots();
  // Parses "<root>/<path>" from the first root that has it; none (and a logged error) when
  // missing or not valid JSON.
  static std::optional<nlohmann::json> Load(const std::string& path);
};

}  // namespace engine
