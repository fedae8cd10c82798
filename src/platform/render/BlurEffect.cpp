/*
 * Captures what the frame draws into target 0, shrinks and averages it through further targets,
 * and draws the result back on the frame's own target. BeginBackdrop chooses the path: true asks
 * the caller to draw the content before EndBackdrop runs the passes, false means the stored image
 * still fits and EndBackdrop goes straight to Compose. The m_kept fields record what the stored
 * image was made from, and both BeginBackdrop and ContentShown test them.
 */
#include "platform/render/BlurEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
// Limits that keep a bad setting from allocating or drawing without end.
constexpr int MaxDownsample = 8;
constexpr int MaxIterations = 16;

// Opacity travels in the vertex alpha as 8 bits, so 1/3 becomes 85 of 255.
void DrawImage(Renderer& r, Texture* image, float x, float y, float w, float h, float alpha) {
  const Color32 c{255, 255, 255, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f))};
  const Vertex v[4] = {{x, y, c, 0, 0}, {x + w, y, c, 1, 0}, {x + w, y + h, c, 1, 1}, {x, y + h, c, 0, 1}};
  static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
  r.DrawGeometry(image, v, 4, indices, 6);
}
}  // namespace

// Growing the vector moves only the shared pointers, so Texture pointers from earlier calls stay
// valid.
Texture* BlurEffect::Target(size_t index, int width, int height) {
  if (m_targets.size() <= index) m_targets.resize(index + 1);
  auto& t = m_targets[index];
  if (!t || t->width() != width || t->height() != height)
    t = Texture::CreateTarget(width, height, "blur" + std::to_string(index));
  t->linear = true;
  return t.get();
}

bool BlurEffect::BeginBackdrop(Renderer& r, uint64_t content) {
  m_frameTarget = r.target();
  m_size = r.outputSize();
  m_size.x = std::max(1, m_size.x);
  m_size.y = std::max(1, m_size.y);
  m_drawKept = m_kept && m_keptContent == content && m_keptFingerprint == Fingerprint() &&
               m_keptRenderer == r.serial() && m_keptEpoch == r.targetEpoch() && m_keptSize.x == m_size.x &&
               m_keptSize.y == m_size.y;
  if (m_drawKept) return false;
  // Capturing overwrites target 0, which Compose also reads as the sharp picture, so the old image
  // stops counting before the first draw.
  m_kept = false;
  m_keptContent = content;
  r.SetTarget(Target(0, m_size.x, m_size.y));
  r.Clear({0, 0, 0, 1});
  m_capturing = true;
  return true;
}

void BlurEffect::EndBackdrop(Renderer& r) {
  if (m_drawKept) {
    m_drawKept = false;
    Compose(r);
    return;
  }
  if (!m_capturing) return;
  m_capturing = false;
  ++m_blurCount;
  const int downsample = std::clamp(settings.downsample, 0, MaxDownsample);
  const int iterations = std::clamp(settings.iterations, 0, MaxIterations);
  size_t used = 1;
  Texture* image = m_targets[0].get();
  int w = m_size.x, h = m_size.y;
  // Odd sizes round down and no side falls below 1: 5x3 becomes 2x1, then 1x1, where the loop ends
  // even if more halvings were asked for.
  for (int k = 0; k < downsample && (w > 1 || h > 1); ++k) {
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    Texture* next = Target(used++, w, h);
    r.SetTarget(next);
    r.Clear({0, 0, 0, 0});
    DrawImage(r, image, 0, 0, static_cast<float>(w), static_cast<float>(h), 1);
    image = next;
  }
  // The iterations swap between two slots after the halvings, because a pass cannot read the
  // target it draws into.
  const size_t ping = used;
  for (int i = 0; i < iterations; ++i) {
    Texture* next = Target(ping + static_cast<size_t>(i % 2), w, h);
    r.SetTarget(next);
    r.Clear({0, 0, 0, 0});
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Whole-pixel copies (the software renderer snaps corners to pixels): alternating the
    // cross and the diagonals mixes every neighbour, so no checkerboard is left behind.
    const float o = static_cast<float>(i / 2 + 1);
    // Passes 0 and 1 shift the copies by 1 pixel, passes 2 and 3 by 2.
    const bool cross = i % 2 == 0;
    const Vec2 taps[4] = {cross ? Vec2{-o, 0} : Vec2{-o, -o}, cross ? Vec2{o, 0} : Vec2{o, -o},
                          cross ? Vec2{0, -o} : Vec2{-o, o}, cross ? Vec2{0, o} : Vec2{o, o}};
    // Each copy over the running mean at 1/(n+1) keeps the five copies equally weighted.
    DrawImage(r, image, 0, 0, fw, fh, 1);
    for (int k = 0; k < 4; ++k) DrawImage(r, image, taps[k].x, taps[k].y, fw, fh, 1.f / static_cast<float>(k + 2));
    image = next;
  }
  // A single iteration fills one slot, more fill two; the resize then releases targets left from
  // larger settings.
  if (iterations > 0) used = ping + static_cast<size_t>(std::min(iterations, 2));
  m_targets.resize(used);
  m_image = image;
  r.SetTarget(m_frameTarget);
  m_kept = r.target() == m_frameTarget;
  m_keptFingerprint = Fingerprint();
  m_keptRenderer = r.serial();
  m_keptEpoch = r.targetEpoch();
  m_keptSize = m_size;
  m_keptAt = Time::unscaledTimeAsDouble;
  Compose(r);
}

// With refreshSeconds 0.1, an image 0.04 s old answers with its own content value, so
// BeginBackdrop finds a match; at 0.12 s the new value passes through and forces a blur. A
// negative age, from a clock set back, also passes it through.
uint64_t BlurEffect::ContentShown(uint64_t content) {
  if (!m_kept || content == m_keptContent || settings.refreshSeconds <= 0 || m_keptFingerprint != Fingerprint())
    return content;
  const double age = Time::unscaledTimeAsDouble - m_keptAt;
  return age >= 0 && age < settings.refreshSeconds ? m_keptContent : content;
}

void BlurEffect::RedrawBackdrop(Renderer& r) {
  if (m_kept) Compose(r);
}

void BlurEffect::Compose(Renderer& r) {
  const float sw = static_cast<float>(m_size.x), sh = static_cast<float>(m_size.y);
  const float mix = std::clamp(settings.interpolation, 0.f, 1.f);
  // At full mix the blurred image covers the sharp one, which is then skipped. With no halvings
  // and no iterations m_image is target 0 itself and is drawn once.
  if (mix < 1 || m_image == m_targets[0].get()) DrawImage(r, m_targets[0].get(), 0, 0, sw, sh, 1);
  if (m_image != m_targets[0].get() && mix > 0) DrawImage(r, m_image, 0, 0, sw, sh, mix);
}

// Packs the interpolation's raw bits on top, then 16 bits each of downsample and iterations:
// downsample 1 with iterations 2 gives a low half of 0x00010002.
uint64_t BlurEffect::Fingerprint() const {
  uint32_t alpha = 0;
  std::memcpy(&alpha, &settings.interpolation, sizeof alpha);
  return (uint64_t{alpha} << 32) ^ (static_cast<uint64_t>(static_cast<uint16_t>(settings.downsample)) << 16) ^
         static_cast<uint16_t>(settings.iterations);  // the refresh interval changes no picture
}

}  // namespace engine
