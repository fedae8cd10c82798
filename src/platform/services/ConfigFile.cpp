#include "platform/services/ConfigFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"

namespace engine {

std::vector<std::string> ConfigFile::Roots() {
  std::vector<std::string> roots;
  if (const char* env = std::getenv("FIRELANE_RESOURCES")) {
    std::string all = env;
    size_t start = 0;
    while (start <= all.size()) {
      size_t end = all.find(':', start);
      if (end == std::string::npos) end = all.size();
      if (end > start) roots.push_back(all.substr(start, end - start));
      start = end + 1;
    }
  }
#ifdef FIRELANE_BUILD_RESOURCES
  roots.emplace_back(FIRELANE_BUILD_RESOURCES);
#endif
  roots.emplace_back(std::string(FIRELANE_SOURCE_DIR) + "/resources");
  return roots;
}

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
