#pragma once
// Reads a JSON data file (animation states, particle effects) by its resource path without
// extension ("Anim/Ani_fire_idle") from the resource roots.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonResource {
 public:
  // The parsed "<root>/<resourcePath>.json" of the first root that has it. On failure returns
  // none and says why in *error (missing everywhere, or which file does not parse).
  static std::optional<nlohmann::json> Load(const std::string& resourcePath, std::string* error);
};

}  // namespace engine
