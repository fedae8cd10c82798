#pragma once
// Build-time image work for the page: its home-screen icons drawn from the game's art, and the
// visible-difference score that decides how lossy each of its images may be.
#include <filesystem>
#include <string>

namespace atlaspack {

// Draws `svg` centred on a square of `size` pixels filled with `background` (0xRRGGBB), scaled to
// fit `fraction` of the side (a maskable icon keeps its art inside the launcher's safe circle).
bool BuildIcon(const std::filesystem::path& svg, int size, double fraction, unsigned background,
               const std::filesystem::path& png, std::string& error);

struct Similarity {
  double mean = 0;   // structural similarity over the image, the worst colour or alpha channel
  double worst = 0;  // the same in the worst 8 x 8 window, where a local flaw shows
};
// Compares two PNGs of one size on their premultiplied channels, so colour under transparent
// pixels, which never shows, does not count. False with a message when they cannot be compared.
// `display` first softens both by a pixel, as a phone's screen and eye do (a 1-4-6-4-1 filter):
// two renderers' anti-aliasing, which differs in every edge pixel of a curve, then weighs as
// little as it shows, while a shape moved, missing or recoloured still scores low.
bool Compare(const std::filesystem::path& reference, const std::filesystem::path& candidate, Similarity& out,
             std::string& error, bool display = false);

}  // namespace atlaspack
