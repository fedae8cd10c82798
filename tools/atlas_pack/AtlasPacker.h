#pragma once
// Build-time art pipeline: rasterises SVG files (librsvg + cairo) at their own pixel size and
// packs a folder of them into one atlas PNG plus its sprite table (stb_rect_pack).
#include <filesystem>
#include <string>
#include <vector>

namespace atlaspack {

struct SpriteImage {
  std::string name;
  int width = 0, height = 0;
  int border[4] = {0, 0, 0, 0};  // left, top, right, bottom (the SVG's data-border)
  std::vector<unsigned char> argb;  // cairo ARGB32, premultiplied, width*4 stride
};

struct PackedSprite {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int border[4] = {0, 0, 0, 0};
};

// Reads one SVG; false with a message when it cannot be read or has no pixel size.
bool Rasterize(const std::filesystem::path& svg, SpriteImage& out, std::string& error);
// The pixel size Rasterize gives the SVG, without drawing it.
bool SvgSize(const std::filesystem::path& svg, int& width, int& height, std::string& error);
// Parses data-border="l,t,r,b" from the SVG's root element text.
bool ParseBorder(const std::string& svgText, int border[4]);
// Places the sprites (with padding) in the smallest power-of-two sheet that holds them.
bool Pack(const std::vector<SpriteImage>& sprites, int padding, int maxSize, int& sheetW, int& sheetH,
          std::vector<PackedSprite>& placed);

// Packs every *.svg of `folder` into <outDir>/<name>.png and <name>.json.
bool BuildAtlas(const std::filesystem::path& folder, const std::string& name, const std::filesystem::path& outDir,
                std::string& error);
// Renders one SVG to a PNG file of its own size.
bool BuildTexture(const std::filesystem::path& svg, const std::filesystem::path& png, std::string& error);
// Every atlas folder of artDir to <out>/Atlas, and artDir/Textures to <out>/Textures.
// Returns the number of failures (each printed to stderr).
int BuildAll(const std::filesystem::path& artDir, const std::filesystem::path& outResources);

}  // namespace atlaspack
