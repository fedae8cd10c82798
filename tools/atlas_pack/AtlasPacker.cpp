/*
 * Turns folders of SVG art into the game's textures. BuildAll walks the art folder: each SVG under
 * Textures becomes a PNG of its own, and any other folder holding SVGs becomes one sheet with a
 * JSON list of its sprites. For a sheet, every SVG is rasterized, the sizes are packed, the pixels
 * are copied to their places and their edges are extended into the padding. Helpers report trouble
 * through a bool and an error text; BuildAll prints these and counts them.
 */
#include "AtlasPacker.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace atlaspack {

namespace {

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A folder that cannot be read gives an empty list. Directory order is unspecified, so the sort
// keeps the packing the same from run to run.
std::vector<fs::path> SvgFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Copies each sprite's outermost pixels one pixel outwards so filtering at the edges samples
// the sprite, not its neighbours or the empty padding.
void Extrude(unsigned char* sheet, int stride, int sheetW, int sheetH, const PackedSprite& s) {
  // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels.
  auto px = [&](int x, int y) { return reinterpret_cast<uint32_t*>(sheet + y * stride) + x; };
  for (int y = s.y; y < s.y + s.height; ++y) {
    if (s.x > 0) *px(s.x - 1, y) = *px(s.x, y);
    if (s.x + s.width < sheetW) *px(s.x + s.width, y) = *px(s.x + s.width - 1, y);
  }
  // Runs after the side columns and one pixel wider on each side, so the corners are filled from
  // the columns just written. A sprite at x 2 with width 10 gets columns 1 and 12, and its rows
  // are then copied from x 1 to 12.
  for (int x = std::max(0, s.x - 1); x < std::min(sheetW, s.x + s.width + 1); ++x) {
    if (s.y > 0) *px(x, s.y - 1) = *px(x, s.y);
    if (s.y + s.height < sheetH) *px(x, s.y + s.height) = *px(x, s.y + s.height - 1);
  }
}

}  // namespace

// Only the opening svg tag is searched, so a data-border on an inner element does not count. When
// it returns false, `border` is untouched and the caller's values stand.
bool ParseBorder(const std::string& svgText, int border[4]) {
  const size_t open = svgText.find("<svg");
  if (open == std::string::npos) return false;
  const size_t close = svgText.find('>', open);
  const std::string tag = svgText.substr(open, close == std::string::npos ? std::string::npos : close - open);
  static const std::regex re(R"re(data-border\s*=\s*["']\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*["'])re");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return false;
  for (int i = 0; i < 4; ++i) border[i] = std::stoi(m[i + 1].str());
  return true;
}

namespace {
// Opens the SVG and reads its pixel size; null with a message when it has none.
RsvgHandle* OpenSvg(const fs::path& svg, double& w, double& h, std::string& error) {
  // On success the caller owns the handle and must release it with g_object_unref; on failure it
  // has already been released here.
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
  if (!handle) {
    error = svg.string() + ": " + (err ? err->message : "unreadable");
    if (err) g_error_free(err);
    return nullptr;
  }
  // Fails for sizes that cannot be turned into pixels by themselves, such as percentages.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    error = svg.string() + ": the svg element needs a width and a height in pixels";
    g_object_unref(handle);
    return nullptr;
  }
  return handle;
}

// Rounds up so that no part of the drawing is cut off, but forgives tiny floating-point excess:
// 64.2 gives 65, while 64.0000001 stays 64.
int Pixels(double size) { return static_cast<int>(std::ceil(size - 1e-6)); }
}  // namespace

// Uses the same opening and rounding as Rasterize, so the size agrees with the rendered image
// without rendering it.
bool SvgSize(const fs::path& svg, int& width, int& height, std::string& error) {
  double w = 0, h = 0;
  RsvgHandle* handle = OpenSvg(svg, w, h, error);
  if (!handle) return false;
  g_object_unref(handle);
  width = Pixels(w);
  height = Pixels(h);
  return true;
}

bool Rasterize(const fs::path& svg, SpriteImage& out, std::string& error) {
  double w = 0, hgt = 0;
  RsvgHandle* h = OpenSvg(svg, w, hgt, error);
  if (!h) return false;
  GError* err = nullptr;
  out.name = svg.stem().string();
  out.width = Pixels(w);
  out.height = Pixels(hgt);
  // Cleared first because ParseBorder writes nothing when the SVG declares no border.
  std::fill(std::begin(out.border), std::end(out.border), 0);
  ParseBorder(ReadText(svg), out.border);

  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
  cairo_t* cr = cairo_create(surf);
  // The viewport keeps the unrounded size, so art of a fractional size is not stretched to fill
  // the last pixel.
  const RsvgRectangle viewport{0, 0, w, hgt};
  const bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
  cairo_destroy(cr);
  // Cairo must finish pending drawing before its pixels are read directly.
  cairo_surface_flush(surf);
  if (ok) {
    // Cairo's rows may be padded, so they are copied one by one into a buffer whose rows are
    // exactly width * 4 bytes.
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    out.argb.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
      std::memcpy(out.argb.data() + static_cast<size_t>(y) * out.width * 4, data + y * stride,
                  static_cast<size_t>(out.width) * 4);
  } else {
    error = svg.string() + ": " + (err ? err->message : "cannot render");
  }
  if (err) g_error_free(err);
  cairo_surface_destroy(surf);
  g_object_unref(h);
  return ok;
}

// Tries sheets of growing size, doubling the smaller side each time, so the width equals the
// height or is twice it. The first try is the smallest such sheet with enough area. Three 100 x
// 100 sprites with padding 2 need 3 * 104 * 104 = 32448 pixels, so it starts at 256 x 128; only
// two fit side by side there, and the next try, 256 x 256, holds all three.
bool Pack(const std::vector<SpriteImage>& sprites, int padding, int maxSize, int& sheetW, int& sheetH,
          std::vector<PackedSprite>& placed) {
  long long area = 0;
  for (const auto& s : sprites) area += static_cast<long long>(s.width + 2 * padding) * (s.height + 2 * padding);
  sheetW = sheetH = 16;
  while (static_cast<long long>(sheetW) * sheetH < area) (sheetW <= sheetH ? sheetW : sheetH) *= 2;
  for (;;) {
    std::vector<stbrp_rect> rects(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      rects[i].w = sprites[i].width + 2 * padding;
      rects[i].h = sprites[i].height + 2 * padding;
    }
    // With at least one node per pixel of width, the packer can place rectangles at exact widths
    // without running out of nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(sheetW));
    stbrp_context ctx;
    stbrp_init_target(&ctx, sheetW, sheetH, nodes.data(), static_cast<int>(nodes.size()));
    // An empty list counts as packed and leaves the starting 16 x 16 sheet.
    if (rects.empty() || stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) {
      placed.clear();
      for (const auto& r : rects) {
        const SpriteImage& s = sprites[static_cast<size_t>(r.id)];
        // The packed rectangle includes the padding, so the sprite starts inside it: a rectangle
        // at 0, 0 with padding 2 puts the sprite at 2, 2. Neighbours end up at least 4 pixels
        // apart, which leaves room for Extrude's single pixel around each.
        PackedSprite p{s.name, r.x + padding, r.y + padding, s.width, s.height, {}};
        std::copy(std::begin(s.border), std::end(s.border), p.border);
        placed.push_back(p);
      }
      return true;
    }
    if (sheetW >= maxSize && sheetH >= maxSize) return false;
    (sheetW <= sheetH ? sheetW : sheetH) *= 2;
  }
}

// One SVG that fails to render fails the whole atlas before anything is written.
bool BuildAtlas(const fs::path& folder, const std::string& name, const fs::path& outDir, std::string& error) {
  std::vector<SpriteImage> sprites;
  for (const fs::path& f : SvgFiles(folder)) {
    SpriteImage img;
    if (!Rasterize(f, img, error)) return false;
    sprites.push_back(std::move(img));
  }
  int w = 0, h = 0;
  std::vector<PackedSprite> placed;
  if (!Pack(sprites, 2, 8192, w, h, placed)) {
    error = name + ": the sprites do not fit in an 8192 x 8192 sheet";
    return false;
  }
  // The same pixel format as the rasterized sprites, so their rows can be copied without
  // conversion.
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  unsigned char* data = cairo_image_surface_get_data(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  std::memset(data, 0, static_cast<size_t>(stride) * h);
  for (const PackedSprite& p : placed) {
    // Names are file stems from one folder where all files end in .svg, so a name finds exactly
    // one sprite.
    const auto it = std::find_if(sprites.begin(), sprites.end(), [&](const SpriteImage& s) { return s.name == p.name; });
    for (int y = 0; y < p.height; ++y)
      std::memcpy(data + (p.y + y) * stride + p.x * 4, it->argb.data() + static_cast<size_t>(y) * p.width * 4,
                  static_cast<size_t>(p.width) * 4);
    Extrude(data, stride, w, h, p);
  }
  // Tells cairo that the pixels were changed behind its back, before it writes them out.
  cairo_surface_mark_dirty(sheet);
  fs::create_directories(outDir);
  const fs::path png = outDir / (name + ".png");
  const bool ok = cairo_surface_write_to_png(sheet, png.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  if (!ok) {
    error = "cannot write " + png.string();
    return false;
  }
  // File order is not quite name order: "a-b.svg" sorts before "a.svg", but "a" comes before
  // "a-b". Sorting again lists the sprites by name in the JSON.
  std::sort(placed.begin(), placed.end(), [](const PackedSprite& a, const PackedSprite& b) { return a.name < b.name; });
  nlohmann::json j;
  j["name"] = name;
  j["width"] = w;
  j["height"] = h;
  j["sprites"] = nlohmann::json::array();
  for (const PackedSprite& p : placed)
    j["sprites"].push_back({{"name", p.name}, {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height},
                            {"border", {p.border[0], p.border[1], p.border[2], p.border[3]}}});
  std::ofstream(outDir / (name + ".json")) << j.dump(1) << "\n";
  return true;
}

// The image is written at its own size with no padding, and a border declared in the SVG is not
// recorded anywhere.
bool BuildTexture(const fs::path& svg, const fs::path& png, std::string& error) {
  SpriteImage img;
  if (!Rasterize(svg, img, error)) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y)
    std::memcpy(data + y * stride, img.argb.data() + static_cast<size_t>(y) * img.width * 4,
                static_cast<size_t>(img.width) * 4);
  cairo_surface_mark_dirty(s);
  fs::create_directories(png.parent_path());
  const bool ok = cairo_surface_write_to_png(s, png.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) error = "cannot write " + png.string();
  return ok;
}

// Returns how many textures and atlases failed; a failure does not stop the rest from being built.
int BuildAll(const fs::path& artDir, const fs::path& outResources) {
  int failures = 0;
  std::error_code ec;
  if (!fs::is_directory(artDir, ec)) return 0;  // no art yet: nothing to build
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(artDir, ec))
    if (e.is_directory()) folders.push_back(e.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& f : folders) {
    std::string error;
    const std::string name = f.filename().string();
    if (name == "Textures") {
      for (const fs::path& svg : SvgFiles(f))
        if (!BuildTexture(svg, outResources / "Textures" / (svg.stem().string() + ".png"), error)) {
          std::fprintf(stderr, "atlas_pack: %s\n", error.c_str());
          ++failures;
        }
      continue;
    }
    // Skipped because Pack accepts an empty list, and a blank sheet would be written for the
    // folder.
    if (SvgFiles(f).empty()) continue;
    if (!BuildAtlas(f, name, outResources / "Atlas", error)) {
      std::fprintf(stderr, "atlas_pack: %s\n", error.c_str());
      ++failures;
    }
  }
  return failures;
}

}  // namespace atlaspack
