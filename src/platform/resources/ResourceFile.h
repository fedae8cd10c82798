#pragma once
// Reading whole files through SDL's file access, so the same call reads a desktop folder and
// the assets inside an Android package.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceFile {
 public:
  struct Found {
    std::string filePath;
    std::vector<uint8_t> bytes;
  };

  // Every byte of the file, or nothing when it cannot be opened or read.
  static std::optional<std::vector<uint8_t>> ReadAll(const std::string& filePath);
  // The first "<root>/<resourcePath><ext>" that exists, roots outer, extensions inner.
  static std::optional<Found> ReadFirst(const std::vector<std::string>& roots, std::string_view resourcePath,
                                        std::span<const std::string> extensions);
  static bool WriteAll(const std::string& filePath, std::span<const uint8_t> bytes);
};

}  // namespace engine
