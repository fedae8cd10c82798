/*
 * Turns a resource path into a parsed JSON document, reporting failure through an empty result and
 * an optional message, and narrows JSON numbers to bounded floats.
 */
#include "platform/anim/JsonResource.h"

#include <cmath>

#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRoots.h"

namespace engine {

std::optional<nlohmann::json> JsonResource::Load(const std::string& resourcePath, std::string* error) {
  static const std::string kExtensions[] = {".json"};
  auto found = ResourceFile::ReadFirst(ResourceRoots::roots(), resourcePath, kExtensions);
  if (!found) {
    if (error) *error = "not found under the resource roots: " + resourcePath + ".json";
    return std::nullopt;
  }
  auto parsed = nlohmann::json::parse(found->bytes.begin(), found->bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    if (error) *error = "not valid JSON: " + found->filePath;
    return std::nullopt;
  }
  return parsed;
}

bool JsonResource::ReadFloat(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // The bound is tested on the double, before narrowing: 1e7 itself passes, while 1.1e7 is refused
  // and leaves out as it was.
  if (!std::isfinite(d) || std::abs(d) > MaxMagnitude) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace engine
