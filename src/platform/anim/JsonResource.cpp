#include "platform/anim/JsonResource.h"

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

}  // namespace engine
