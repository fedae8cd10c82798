/*
 * Turns the selected art sheets into one JSON file: each sheet's path and size, and for each
 * sprite its rectangle and SVG text. WritePageArt walks the art folders in sorted order and picks
 * sheets by regular expression. A texture becomes a sheet of one sprite at the origin, while
 * another folder goes through Atlas, which joins the packer's saved layout with the SVGs, so the
 * packer must have run on the same art first. Sheets gather in memory and the output is opened
 * only after they all pass, so a mismatch leaves an existing file untouched.
 */
#include "PageArt.h"

#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace atlaspack {

namespace {

bool ReadText(const fs::path& p, std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

// Measures the SVG again and refuses a size that differs from the layout: art changed from 64x64
// to 64x80 would no longer fit the rectangle packed for it. For a texture the caller passes the
// size it has just measured.
bool Sprite(const fs::path& svg, int x, int y, int width, int height, nlohmann::json& out, std::string& error) {
  int w = 0, h = 0;
  std::string text;
  if (!SvgSize(svg, w, h, error)) return false;
  if (w != width || h != height) {
    error = svg.string() + " is " + std::to_string(w) + "x" + std::to_string(h) + ", its layout says " +
            std::to_string(width) + "x" + std::to_string(height) + " (the atlases are older than the art)";
    return false;
  }
  if (!ReadText(svg, text)) {
    error = "cannot read " + svg.string();
    return false;
  }
  out = {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"svg", text}};
  return true;
}

std::vector<fs::path> Entries(const fs::path& folder, bool directories) {
  std::vector<fs::path> found;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (directories ? e.is_directory() : (e.is_regular_file() && e.path().extension() == ".svg"))
      found.push_back(e.path());
  // Directory order is unspecified; sorting keeps the JSON, and so its version, the same for the
  // same art.
  std::sort(found.begin(), found.end());
  return found;
}

bool Atlas(const fs::path& folder, const fs::path& resources, const std::string& root, nlohmann::json& out,
           std::string& error) {
  const std::string name = folder.filename().string();
  std::string text;
  if (!ReadText(resources / "Atlas" / (name + ".json"), text)) {
    error = "no layout " + (resources / "Atlas" / (name + ".json")).string() + " for the art of " + name;
    return false;
  }
  // With exceptions off, broken JSON parses to a discarded value, which fails the is_object test
  // below. That test must stay first, because value() throws on anything but an object.
  const nlohmann::json layout = nlohmann::json::parse(text, nullptr, false);
  if (!layout.is_object() || !layout.value("width", 0) || !layout.value("height", 0) ||
      !layout.contains("sprites") || !layout["sprites"].is_array()) {
    error = "the layout of " + name + " is not an atlas table";
    return false;
  }
  // Catches an SVG added or removed since packing, say 12 sprites against 13 files. A renamed one
  // keeps the count but fails in Sprite, where its old name no longer opens.
  const size_t svgs = Entries(folder, false).size();
  if (layout["sprites"].size() != svgs) {
    error = name + ": its layout has " + std::to_string(layout["sprites"].size()) + " sprites, its art " +
            std::to_string(svgs) + " (the atlases are older than the art)";
    return false;
  }
  out = {{"path", root + "/Atlas/" + name + ".png"}, {"width", layout["width"]}, {"height", layout["height"]},
         {"extrude", true}, {"sprites", nlohmann::json::array()}};
  for (const auto& s : layout["sprites"]) {
    nlohmann::json sprite;
    if (!s.is_object() || !s.value("name", std::string()).size() ||
        !Sprite(folder / (s.value("name", std::string()) + ".svg"), s.value("x", 0), s.value("y", 0),
                s.value("width", 0), s.value("height", 0), sprite, error))
      return false;
    out["sprites"].push_back(std::move(sprite));
  }
  return true;
}

// FNV-1a: names the art's version, so a page keeps what it drew until the art changes.
std::string Version(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Sixteen zero-padded digits and the terminator.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace

bool WritePageArt(const fs::path& artDir, const fs::path& resources, const std::string& root,
                  const std::string& draws, const fs::path& out, std::string& error) {
  std::regex drawn;
  try {
    drawn = std::regex(draws);
  } catch (const std::regex_error&) {
    error = "not a regular expression: " + draws;
    return false;
  }
  // True for sheets to leave out. The search is unanchored, so "Atlas/ui" also selects
  // "Atlas/ui_big" unless the expression ends in $.
  auto kept = [&](const std::string& name) { return !std::regex_search(name, drawn); };
  nlohmann::json images = nlohmann::json::array();
  for (const fs::path& folder : Entries(artDir, true)) {
    const std::string name = folder.filename().string();
    if (name == "Textures") {
      for (const fs::path& svg : Entries(folder, false)) {
        const std::string stem = svg.stem().string();
        if (kept("Textures/" + stem)) continue;
        int w = 0, h = 0;
        nlohmann::json sprite;
        if (!SvgSize(svg, w, h, error) || !Sprite(svg, 0, 0, w, h, sprite, error)) return false;
        images.push_back({{"path", root + "/Textures/" + stem + ".png"}, {"width", w}, {"height", h},
                          {"extrude", false}, {"sprites", nlohmann::json::array({sprite})}});
      }
      continue;
    }
    // The empty test comes first, so a folder without SVGs needs no layout.
    if (Entries(folder, false).empty() || kept("Atlas/" + name)) continue;
    nlohmann::json atlas;
    if (!Atlas(folder, resources, root, atlas, error)) return false;
    images.push_back(std::move(atlas));
  }
  // Dumped once, so the version is the hash of exactly the bytes written.
  const std::string body = images.dump();
  std::ofstream file(out, std::ios::binary);
  file << "{\"version\":\"" << Version(body) << "\",\"images\":" << body << "}\n";
  // A failed open also shows here, since the stream stays in its failed state.
  if (!file.flush()) {
    error = "cannot write " + out.string();
    return false;
  }
  return true;
}

}  // namespace atlaspack
