/*
 * Finds a configuration file through the resource roots and parses it as JSON, logging either
 * failure.
 */
#include "platform/services/ConfigFile.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/ResourceFiles.h"

namespace engine {

std::vector<std::string> ConfigFile::Roots() { return ResourceFiles::Roots(); }

std::optional<nlohmann::json> ConfigFile::Load(const std::string& path) {
  const auto file = ResourceFiles::Find(path);
  if (!file) {
    Log::Write(LogLevel::Error, "[ConfigFile] not found: " + path);
    return std::nullopt;
  }
  std::ifstream in(*file);
  // With exceptions turned off, bad input, an empty file included, comes back as a discarded value
  // to test for.
  auto parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded()) {
    Log::Write(LogLevel::Error, "[ConfigFile] not valid JSON: " + *file);
    return std::nullopt;
  }
  return parsed;
}

}  // namespace engine
