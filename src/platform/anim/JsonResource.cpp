#include "platform/anim/JsonResource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::vector<std::string>& OverrideRoots() {
  static std::vector<std::string> roots;
  return roots;
}
}  // namespace

std::vector<std::string> JsonResource::roots() {
  if (!OverrideRoots().empty()) return OverrideRoots();
  std::vector<std::string> out;
  if (const char* env = std::getenv("FIRELANE_RESOURCES")) {
    std::stringstream list(env);
    std::string item;
    while (std::getline(list, item, ':'))
      if (!item.empty()) out.push_back(item);
  }
  out.push_back(FIRELANE_SOURCE_DIR "/resources");
  return out;
}

void JsonResource::SetRoots(std::vector<std::string> roots) { OverrideRoots() = std::move(roots); }

std::optional<nlohmann::json> JsonResource::Load(const std::string& relativePath, std::string* error) {
  for (const auto& root : roots()) {
    const std::string path = root + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    auto parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
      if (error) *error = "not valid JSON: " + path;
      return std::nullopt;
    }
    return parsed;
  }
  if (error) *error = "not found under the resource roots: " + relativePath;
  return std::nullopt;
}

}  // namespace engine
