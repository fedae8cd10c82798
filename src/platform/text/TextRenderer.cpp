/*
 * Layout() filters and wraps a text into lines measured in UI units, and Rasterize() draws those
 * lines at screen resolution into one texture, with a rectangle that leads back to UI units. Both
 * take their font from FontLibrary, which resizes one shared font per face, so each fetches it
 * anew at its own size before measuring. The size of the texture is bounded in three steps: a
 * smaller raster, fewer rows, then shorter lines.
 */
#include "platform/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

// The CJK em box sits 0.88 em above the baseline; placing it in the line slot keeps every
// script inside the fontSize-tall line.
constexpr float kEmTop = 0.88f;

float Width(TTF_Font* font, const std::string& s) {
  if (!font || s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return static_cast<float>(w);
}

constexpr const char* kEllipsis = "\xE2\x80\xA6";
// The smallest raster a text is shrunk to before it is cut.
constexpr int kMinRasterPx = 6;

// The longest start of `line` that, with an ellipsis, is at most maxWidth wide.
std::string CutToWidth(TTF_Font* font, const std::string& line, float maxWidth) {
  const auto cps = DecodeUtf8(line);
  // A binary search over the number of code points kept, cutting at their byte offsets so that no
  // UTF-8 sequence is split. If nothing fits, the ellipsis alone is returned.
  size_t lo = 0, hi = cps.size();
  auto prefix = [&](size_t n) { return line.substr(0, n < cps.size() ? cps[n].offset : line.size()) + kEllipsis; };
  while (lo < hi) {
    // Rounding up makes the search end: with lo 3 and hi 4 it tries 4, while rounding down would
    // try 3 again and again.
    const size_t mid = (lo + hi + 1) / 2;
    if (Width(font, prefix(mid)) <= maxWidth) lo = mid;
    else hi = mid - 1;
  }
  return prefix(lo);
}

}  // namespace

// At fontSize pixels per em, one font pixel is one UI unit, so the width needs no conversion.
// Without a font it is 0.
float TextRenderer::MeasureLine(const std::string& line, TextLanguage language, int fontSize) {
  return Width(FontLibrary::Get(language, fontSize), line);
}

TextLayout TextRenderer::Layout(const TextStyle& style) {
  TextLayout out;
  out.fontSize = std::max(style.fontSize, 1);
  TTF_Font* font = FontLibrary::Get(style.language, out.fontSize);
  out.fontAvailable = font != nullptr;
  // fontAvailable is set before this return, so a caller can tell an empty text from a missing
  // font.
  if (style.text.empty() || !font) return out;

  std::string text;
  text.reserve(std::min(style.text.size(), MaxCodePoints * 4));
  size_t kept = 0;
  for (const CodePoint& cp : DecodeUtf8(style.text)) {
    // Characters without a glyph count towards the limit too, which bounds the work and not only
    // the output.
    if (++kept > MaxCodePoints) {
      text += kEllipsis;
      break;
    }
    // Line breaks and tabs pass without a glyph test; a newline has to reach Wrap() to break the
    // line.
    const bool control = cp.value == U'\n' || cp.value == U'\r' || cp.value == U'\t';
    if (!control && !TTF_GlyphIsProvided32(font, cp.value)) {
      if (out.missingGlyphs.find(cp.value) == std::u32string::npos) out.missingGlyphs += cp.value;
      continue;
    }
    text.append(style.text, cp.offset, cp.length);
  }
  out.lines = LineBreaker::Wrap(text, style.maxWidth, [font](std::string_view s) { return Width(font, std::string(s)); });
  // Surplus lines go before the widths are taken, so the printed size covers only the lines that
  // remain.
  if (style.maxLines > 0 && static_cast<int>(out.lines.size()) > style.maxLines) out.lines.resize(style.maxLines);
  float widest = 0;
  for (const std::string& l : out.lines) {
    out.lineWidths.push_back(Width(font, l));
    widest = std::max(widest, out.lineWidths.back());
  }
  const auto n = static_cast<float>(out.lines.size());
  // Spacing lies between lines only: three lines of 16 with spacing 4 give 48 + 8 = 56.
  out.printedSize = {widest, n * static_cast<float>(out.fontSize) + std::max(n - 1, 0.f) * style.spacingY};
  return out;
}

TextImage TextRenderer::Rasterize(const TextLayout& layout, const TextStyle& style, float scale) {
  TextImage img;
  if (layout.lines.empty() || layout.printedSize.x <= 0) return img;
  scale = std::max(scale, 0.01f);
  int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
  {
    // Shrink the raster until the texture fits its bounds; what still does not fit is cut.
    const double perPx = 1.0 / layout.fontSize;
    const double w = layout.printedSize.x * px * perPx;
    const double h = (layout.printedSize.y + layout.fontSize) * px * perPx;
    // Pixels grow with the square of the size, hence the root. A text 8000 wide and 48 high at
    // size 16 and scale 1 gives f = 4096 / 8000 = 0.512, so px drops from 16 to 8. A raster
    // already below kMinRasterPx is not enlarged.
    double f = std::min({1.0, MaxTextureSide / std::max(w, 1.0), MaxTextureSide / std::max(h, 1.0),
                         std::sqrt(static_cast<double>(MaxTexturePixels) / std::max(w * h, 1.0))});
    if (f < 1) px = std::max(std::min(px, kMinRasterPx), static_cast<int>(px * f));
  }
  TTF_Font* font = FontLibrary::Get(style.language, px);
  if (!font) return img;
  // Taken from the rounded px and not from `scale`: size 10 at 1.25 is drawn at 13, so s is 1.3.
  // Dividing by s below then gives back the laid-out size.
  const float s = static_cast<float>(px) / static_cast<float>(layout.fontSize);  // the exact raster scale
  const float maxSide = static_cast<float>(MaxTextureSide);
  const float printedW = std::min(layout.printedSize.x * s, maxSide);
  const float lineStep = (static_cast<float>(layout.fontSize) + style.spacingY) * s;
  const int ascent = TTF_FontAscent(font);

  struct Placed {
    SDL_Surface* surface;
    int x, y;
  };
  std::vector<Placed> placed;
  int minX = 0, minY = 0, maxX = static_cast<int>(std::ceil(printedW)), maxY = 0;
  const float rowsByPixels = static_cast<float>(MaxTexturePixels) / std::max(printedW + 2.f * static_cast<float>(px), 1.f);
  // Rows that fit both the side and the pixel budget, less two ems of margin. With printedW 1000
  // and px 12 the budget allows 4194304 / 1024 = 4096 pixels of height, and a step of 12 gives
  // 4072 / 12 = 339 rows.
  const int lineCap = std::max(
      1, static_cast<int>((std::min(maxSide, rowsByPixels) - 2.f * static_cast<float>(px)) / std::max(lineStep, 1.f)));
  const int rows = std::min(static_cast<int>(layout.lines.size()), lineCap);
  for (int i = 0; i < rows; ++i) {
    std::string line = layout.lines[static_cast<size_t>(i)];
    // An empty line needs no surface but keeps its slot, since y comes from the index i.
    if (line.empty()) continue;
    if (i + 1 == rows && rows < static_cast<int>(layout.lines.size())) line += kEllipsis;
    if (Width(font, line) > maxSide - 2 * static_cast<float>(px)) line = CutToWidth(font, line, maxSide - 2 * static_cast<float>(px));
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) continue;
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 on every platform, as the copy
    // below expects.
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!surf) continue;
    float x = 0;
    if (style.alignment == TextAlignment::Center) x = (printedW - static_cast<float>(surf->w)) * 0.5f;
    else if (style.alignment == TextAlignment::Right) x = printedW - static_cast<float>(surf->w);
    const int ix = static_cast<int>(std::lround(x));
    // The baseline sits kEmTop below the slot's top, and the ascent leads from there up to the
    // surface's top. With px 20 and an ascent of 23 the first line starts at 18 - 23 = -5, so the
    // bounds must allow negative values.
    const int iy = static_cast<int>(std::lround(static_cast<float>(i) * lineStep + kEmTop * static_cast<float>(px))) - ascent;
    placed.push_back({surf, ix, iy});
    minX = std::min(minX, ix);
    minY = std::min(minY, iy);
    maxX = std::max(maxX, ix + surf->w);
    maxY = std::max(maxY, iy + surf->h);
  }
  if (placed.empty()) return img;
  const int w = maxX - minX, h = maxY - minY;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
  // Clear pixels are white too, so blending between neighbouring texels at a glyph's edge brings
  // in no black.
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  for (const Placed& p : placed) {
    SDL_LockSurface(p.surface);
    for (int y = 0; y < p.surface->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(p.surface->pixels) + y * p.surface->pitch;
      uint8_t* dst = rgba.data() + (static_cast<size_t>(p.y - minY + y) * w + (p.x - minX)) * 4;
      // Surfaces of neighbouring lines can overlap; keeping the larger alpha stops a later line's
      // clear pixels from erasing an earlier one.
      for (int x = 0; x < p.surface->w; ++x) dst[x * 4 + 3] = std::max(dst[x * 4 + 3], row[x * 4 + 3]);
    }
    SDL_UnlockSurface(p.surface);
    SDL_FreeSurface(p.surface);
  }
  img.texture = Texture::FromPixels(w, h, std::move(rgba), "text");
  // The offset may be negative: minY -5 at s 1.25 puts the texture 4 units above the printed box.
  img.rect = {static_cast<float>(minX) / s, static_cast<float>(minY) / s, static_cast<float>(w) / s,
              static_cast<float>(h) / s};
  return img;
}

}  // namespace engine
