#pragma once
// Shared by the fuzz targets: quiet logs and one scratch folder per process for the
// parsers that only read from files.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/core/Log.h"

namespace fuzzsupport {

// A fault the sanitizers cannot see (a broken invariant): stop with a crash report.
#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) std::abort(); \
  } while (0)

inline void QuietLogs() {
  static const bool once = [] {
    engine::Log::SetConsoleEnabled(false);
    return true;
  }();
  (void)once;
}

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("firelane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The parts of the input around the first "\n%%\n", for targets that read two files.
inline std::pair<std::string_view, std::string_view> SplitTwo(std::string_view text) {
  const size_t at = text.find("\n%%\n");
  if (at == std::string_view::npos) return {text, text};
  return {text.substr(0, at + 1), text.substr(at + 4)};
}

}  // namespace fuzzsupport
