#pragma once
// Reads the authored art straight from the source tree: sprite sizes from SVG roots, and the
// animation and effect JSON files, so the tests need no rasteriser.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace arttest {

struct SvgSize {
  int width = 0;
  int height = 0;
  std::optional<std::vector<int>> border;  // data-border="l,t,r,b" when present
};

std::filesystem::path ResourceDir();
std::filesystem::path ArtDir();
// Root <svg> width/height; none when the file is missing or they are not positive integers.
std::optional<SvgSize> ReadSvgSize(const std::filesystem::path& file);
std::optional<SvgSize> Sprite(const std::string& atlas, const std::string& name);
nlohmann::json ReadJson(const std::filesystem::path& file);
std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& dir, const std::string& ext);

}  // namespace arttest
