/*
 * Draws icons from SVG art and scores how alike two PNGs are, both on cairo's premultiplied ARGB32
 * pixels. BuildIcon composes the rasterised art over an opaque square. Compare loads both files
 * into tightly packed buffers, optionally blurs them, and slides an overlapping window across
 * them, scoring each channel separately. It reports the lowest channel average and the lowest
 * single window, so damage to one channel or one spot is not averaged away.
 */
#include "WebImages.h"

#include "AtlasPacker.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace fs = std::filesystem;

namespace atlaspack {

bool BuildIcon(const fs::path& svg, int size, double fraction, unsigned background, const fs::path& png,
               std::string& error) {
  SpriteImage art;
  if (!Rasterize(svg, art, error)) return false;
  if (size <= 0) {
    error = "an icon needs a positive size";
    return false;
  }
  // This surface borrows art.argb without copying it, so art must stay alive and unresized until
  // source is destroyed.
  cairo_surface_t* source = cairo_image_surface_create_for_data(art.argb.data(), CAIRO_FORMAT_ARGB32, art.width,
                                                                art.height, art.width * 4);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, ((background >> 16) & 0xff) / 255.0, ((background >> 8) & 0xff) / 255.0,
                       (background & 0xff) / 255.0);
  cairo_paint(cr);
  // The art is drawn at its own size and scaled down, which a good filter does without loss.
  const double scale = size * fraction / std::max(art.width, art.height);
  // The translation precedes the scaling, so its offsets are in icon pixels. For 100x50 art, size
  // 192 and fraction 0.8, the scale is 1.536, the art covers 153.6x76.8 and the offsets are 19.2
  // and 57.6.
  cairo_translate(cr, (size - art.width * scale) / 2, (size - art.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, source, 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after
  // cairo_set_source_surface, which replaces that pattern.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  fs::create_directories(png.parent_path());
  const bool ok = cairo_surface_write_to_png(surf, png.c_str()) == CAIRO_STATUS_SUCCESS;
  if (!ok) error = "cannot write " + png.string();
  cairo_surface_destroy(surf);
  cairo_surface_destroy(source);
  return ok;
}

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::array<uint8_t, 4>> px;  // premultiplied, cairo's channel order
};

bool Load(const fs::path& png, Image& out, std::string& error) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface rather than null, and it is released like any other.
    cairo_surface_destroy(s);
    error = "cannot read " + png.string();
    return false;
  }
  // A PNG without alpha loads in another cairo format. Repainting into ARGB32 gives both images
  // the same four channels, and the SOURCE operator copies alpha instead of blending it.
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                                     cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before its pixel memory is read directly.
  cairo_surface_flush(argb);
  out.width = cairo_image_surface_get_width(argb);
  out.height = cairo_image_surface_get_height(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  out.px.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      std::copy_n(data + y * stride + x * 4, 4, out.px[static_cast<size_t>(y) * out.width + x].begin());
  cairo_surface_destroy(argb);
  cairo_surface_destroy(s);
  return true;
}

// SSIM of one channel in one window (the usual constants for 8-bit values).
double WindowSsim(const Image& a, const Image& b, int x0, int y0, int n, int c) {
  // One pass gathers the sums; variance and covariance then follow as the mean of products minus
  // the product of means. The window is clipped when the image is smaller than it, so the division
  // uses the real count, which the caller keeps above zero by refusing empty images.
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  int count = 0;
  for (int y = y0; y < std::min(y0 + n, a.height); ++y)
    for (int x = x0; x < std::min(x0 + n, a.width); ++x) {
      const double va = a.px[static_cast<size_t>(y) * a.width + x][c];
      const double vb = b.px[static_cast<size_t>(y) * b.width + x][c];
      sa += va, sb += vb, saa += va * va, sbb += vb * vb, sab += va * vb;
      ++count;
    }
  const double ma = sa / count, mb = sb / count;
  const double va = saa / count - ma * ma, vb = sbb / count - mb * mb, cov = sab / count - ma * mb;
  // These terms keep the quotient defined for flat windows: two all-zero windows give c1*c2 /
  // (c1*c2) = 1, while flat 0 against flat 255 gives about 0.0001.
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  return ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
}

// The binomial 1-4-6-4-1 filter along rows, then columns; the edges repeat their last pixel.
void Soften(Image& im) {
  static constexpr int kTaps[5] = {1, 4, 6, 4, 1};
  // Each pass writes to a separate buffer, since filtering in place would feed already softened
  // pixels into their neighbours. The taps add up to 16 and the 8 rounds to nearest: a lone 255 in
  // a row of zeros becomes 16, 64, 96, 64, 16.
  auto pass = [&](int dx, int dy) {
    std::vector<std::array<uint8_t, 4>> out(im.px.size());
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int k = -2; k <= 2; ++k) {
            const int sx = std::clamp(x + k * dx, 0, im.width - 1), sy = std::clamp(y + k * dy, 0, im.height - 1);
            sum += kTaps[k + 2] * im.px[static_cast<size_t>(sy) * im.width + sx][static_cast<size_t>(c)];
          }
          out[static_cast<size_t>(y) * im.width + x][static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 8) / 16);
        }
    im.px.swap(out);
  };
  pass(1, 0);
  pass(0, 1);
}

}  // namespace

bool Compare(const fs::path& reference, const fs::path& candidate, Similarity& out, std::string& error,
             bool display) {
  Image a, b;
  if (!Load(reference, a, error) || !Load(candidate, b, error)) return false;
  if (a.width != b.width || a.height != b.height || a.px.empty()) {
    error = candidate.string() + " is not the size of " + reference.string();
    return false;
  }
  if (display) {
    Soften(a);
    Soften(b);
  }
  // Windows overlap by half: a side of 16 starts them at 0, 4 and 8, and a side under 8 still gets
  // one at 0.
  constexpr int kWindow = 8, kStep = 4;
  std::array<double, 4> sum{};
  int windows = 0;
  // 1 is the highest possible score, so the minimum can start there.
  out.worst = 1;
  for (int y = 0; y < std::max(1, a.height - kWindow + 1); y += kStep)
    for (int x = 0; x < std::max(1, a.width - kWindow + 1); x += kStep) {
      for (int c = 0; c < 4; ++c) {
        const double s = WindowSsim(a, b, x, y, kWindow, c);
        sum[static_cast<size_t>(c)] += s;
        out.worst = std::min(out.worst, s);
      }
      ++windows;
    }
  out.mean = 1;
  // The lowest channel counts, not their average: 0.99, 0.99, 0.99 and 0.90 give 0.90.
  for (double s : sum) out.mean = std::min(out.mean, s / windows);
  return true;
}

}  // namespace atlaspack
