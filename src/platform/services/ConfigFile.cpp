#include "platform/services/ConfigFile.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/resources/ResourceRoots.h"

namespace engine {

std::vector<std::string> ConfigFile::Roots() { return ResourceRoots::roots(); }

std::optional<nlohmann::json> ConfigFile::Load(const std::string& path) {
  for (const auto& root : Roots()) {
    std::filesystem::path file = std::filesystem::path(root) / path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file);
    auto parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded()) {
      Log::Write(LogLevel::Error, "[ConfigFile] not valid JSON: " + file.string());
      return std::nullopt;
    }
    return parsed;
  }
  Log::Write(LogLevel::Error, "[ConfigFile] not found: " + path);
  return std::nullopt;
}

}  // namespace engine
