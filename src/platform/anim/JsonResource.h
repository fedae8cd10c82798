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

  // Every number a data file gives the engine is finite and at most this far from 0: a value
  // beyond it (1e308 becomes infinity as a float) is refused, never converted.
  static constexpr double MaxMagnitude = 1e7;
  // A number of the file as a float; false when it is not a number or not within the bound.
  static bool ReadFloat(const nlohmann::json& value, float& out);
};

}  // namespace engine
