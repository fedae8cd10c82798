#include <gtest/gtest.h>

#include <functional>

#include "platform/render/DrawList.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlRenderer.h"

using namespace engine;

namespace {

std::array<int, 4> PixelAt(SdlRenderer& r, int x, int y) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(r.ReadPixels(px, w, h));
  const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Quad(DrawList& list, Texture* tex, float x0, float y0, float x1, float y1, Color32 c) {
  const Vertex v[4] = {{x0, y0, c, 0, 0}, {x1, y0, c, 1, 0}, {x1, y1, c, 1, 1}, {x0, y1, c, 0, 1}};
  list.AddPolygon(tex, v, 4);
}

TEST(SdlRenderer, TexturedTrianglesAreTintedByVertexColour) {
  auto r = SdlRenderer::Offscreen(64, 64);
  ASSERT_TRUE(r);
  r->Clear({0, 0, 0, 1});
  // A 2x1 texture: white then half-transparent white.
  auto tex = Texture::FromPixels(2, 1, {255, 255, 255, 255, 255, 255, 255, 128}, "t");
  tex->linear = false;
  DrawList list;
  Quad(list, tex.get(), 0, 0, 64, 32, {255, 0, 0, 255});
  list.Submit(*r);
  EXPECT_EQ(PixelAt(*r, 10, 10), (std::array<int, 4>{255, 0, 0, 255}));
  const auto blended = PixelAt(*r, 50, 10);  // half red over black
  EXPECT_NEAR(blended[0], 128, 3);
  EXPECT_EQ(blended[1], 0);
  EXPECT_EQ(PixelAt(*r, 10, 50), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(SdlRenderer, RenderTargetKeepsWhatWasDrawnIntoIt) {
  auto r = SdlRenderer::Offscreen(32, 32);
  ASSERT_TRUE(r);
  auto target = Texture::CreateTarget(16, 16, "blur");
  r->SetTarget(target.get());
  EXPECT_EQ(r->outputSize(), (IntVec2{16, 16}));
  r->Clear({0, 0, 1, 1});
  r->SetTarget(nullptr);
  r->Clear({0, 0, 0, 1});
  DrawList list;
  Quad(list, target.get(), 0, 0, 16, 16, {255, 255, 255, 255});
  list.Submit(*r);
  EXPECT_EQ(PixelAt(*r, 8, 8), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(*r, 24, 24), (std::array<int, 4>{0, 0, 0, 255}));
  // Pixels changed after the first upload are uploaded again.
  auto tex = Texture::FromPixels(1, 1, {0, 255, 0, 255});
  DrawList second;
  Quad(second, tex.get(), 16, 0, 32, 16, {255, 255, 255, 255});
  second.Submit(*r);
  tex->SetPixels(1, 1, {255, 255, 0, 255});
  second.Submit(*r);
  EXPECT_EQ(PixelAt(*r, 24, 8), (std::array<int, 4>{255, 255, 0, 255}));
}

// Additive light brightens what lies below it; normal blending covers it. The list leaves the
// renderer blending normally for whoever draws next.
TEST(SdlRenderer, AdditiveBatchesAddTheirLight) {
  auto r = SdlRenderer::Offscreen(64, 32);
  ASSERT_TRUE(r);
  r->Clear({100 / 255.f, 0, 0, 1});
  auto tex = Texture::FromPixels(1, 1, {255, 255, 255, 255}, "white");
  DrawList list;
  Quad(list, tex.get(), 0, 0, 32, 32, {0, 100, 0, 255});
  list.SetBlendMode(BlendMode::Add);
  Quad(list, tex.get(), 32, 0, 64, 32, {0, 100, 0, 255});
  ASSERT_EQ(list.batches().size(), 2u) << "a change of blending starts a batch";
  EXPECT_EQ(list.batches()[1].blend, BlendMode::Add);
  list.Submit(*r);
  const auto covered = PixelAt(*r, 10, 10), added = PixelAt(*r, 50, 10);
  EXPECT_NEAR(covered[0], 0, 2);
  EXPECT_NEAR(covered[1], 100, 2);
  EXPECT_NEAR(added[0], 100, 2);
  EXPECT_NEAR(added[1], 100, 2);
  EXPECT_EQ(r->blendMode(), BlendMode::Alpha);
}

TEST(DrawList, BatchesConsecutiveTrianglesOfOneTexture) {
  auto a = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  auto b = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  DrawList list;
  for (Texture* t : {a.get(), a.get(), b.get(), a.get()}) Quad(list, t, 0, 0, 1, 1, {});
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[0].indexCount, 12);
  EXPECT_EQ(list.batches()[1].firstIndex, 12);
  EXPECT_EQ(list.indices()[12], 8);  // indices point at the third quad's own vertices
}

}  // namespace

namespace {

// An 8 x 8 texture whose texel (x, y) has red = 32x and green = 32y.
std::shared_ptr<Texture> Grid() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px.insert(px.end(), {static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32), 0, 255});
  auto t = Texture::FromPixels(8, 8, std::move(px), "grid");
  t->linear = false;
  return t;
}

// Fraction of sampled pixels whose texel differs from the affine mapping by more than one.
double WrongTexels(SdlRenderer& r, const std::function<Vec2(float, float)>& uvAt) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  r.ReadPixels(px, w, h);
  int bad = 0, n = 0;
  for (int y = 2; y < h; y += 5)
    for (int x = 2; x < w; x += 5) {
      const Vec2 uv = uvAt(x + 0.5f, y + 0.5f);
      if (uv.x < 0.01f || uv.y < 0.01f || uv.x > 0.99f || uv.y > 0.99f) continue;
      const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      const int tx = static_cast<int>(uv.x * 8), ty = static_cast<int>(uv.y * 8);
      ++n;
      if (std::abs(p[0] / 32 - tx) > 1 || std::abs(p[1] / 32 - ty) > 1) ++bad;
    }
  return n ? static_cast<double>(bad) / n : 1.0;
}

TEST(SdlRenderer, SoftwareRasterSamplesLargeAndRotatedGeometryRight) {
  auto r = SdlRenderer::Offscreen(256, 256);
  ASSERT_TRUE(r);
  auto tex = Grid();
  // Far larger than the target, as a full-screen background is after scaling.
  r->Clear({0, 0, 0, 1});
  DrawList big;
  Quad(big, tex.get(), -872, -872, 1128, 1128, {255, 255, 255, 255});
  big.Submit(*r);
  EXPECT_LT(WrongTexels(*r, [](float x, float y) { return Vec2{(x + 872) / 2000, (y + 872) / 2000}; }), 0.02);

  // Rotated 45 degrees: a diamond through the target's edge midpoints.
  r->Clear({0, 0, 0, 1});
  DrawList diamond;
  const Color32 c{255, 255, 255, 255};
  const Vertex v[4] = {{128, 0, c, 0, 0}, {256, 128, c, 1, 0}, {128, 256, c, 1, 1}, {0, 128, c, 0, 1}};
  diamond.AddPolygon(tex.get(), v, 4);
  diamond.Submit(*r);
  EXPECT_LT(WrongTexels(*r, [](float x, float y) { return Vec2{(x + y - 128) / 256, (y - x + 128) / 256}; }), 0.02);
}

}  // namespace

namespace {

// A background cut to the screen samples a narrow band of a small texture; drawn after other
// geometry of the list, SDL 2.26 mis-samples it unless it is split.
TEST(SdlRenderer, SoftwareRasterSamplesASubTexelBandOfASmallTexture) {
  auto r = SdlRenderer::Offscreen(1536, 2048);
  ASSERT_TRUE(r);
  std::vector<uint8_t> px;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 2; ++x) px.insert(px.end(), {static_cast<uint8_t>(y), 100, 50, 255});
  auto tex = Texture::FromPixels(2, 256, std::move(px), "band");
  r->Clear({0, 0, 0, 1});
  DrawList list;
  auto other = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  Quad(list, other.get(), 5, 5, 6, 6, {0, 0, 0, 0});  // the band's corners are not the list's first
  const Color32 c{255, 255, 255, 255};
  const Vertex v[4] = {{1536, 0, c, 0.68f, 0.26f}, {1536, 2048, c, 0.68f, 0.74f}, {0, 2048, c, 0.32f, 0.74f},
                       {0, 0, c, 0.32f, 0.26f}};
  list.AddPolygon(tex.get(), v, 4);
  list.Submit(*r);
  std::vector<uint8_t> out;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(out, w, h));
  int bad = 0;
  for (int y = 10; y < h; y += 97)
    for (int x = 10; x < w; x += 89) {
      const uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
      const float expect = (0.26f + 0.48f * (static_cast<float>(y) + 0.5f) / 2048.f) * 256.f;
      if (std::abs(p[0] - expect) > 3 || p[1] < 90 || p[1] > 110) ++bad;
    }
  EXPECT_EQ(bad, 0);
}

}  // namespace

namespace {

// A fresh offscreen renderer of w x h with `tex` drawn over all of it on black.
std::unique_ptr<SdlRenderer> DrawnOverBlack(Texture* tex, int w, int h) {
  auto r = SdlRenderer::Offscreen(w, h);
  if (!r) return r;
  r->Clear({0, 0, 0, 1});
  DrawList list;
  Quad(list, tex, 0, 0, static_cast<float>(w), static_cast<float>(h), {255, 255, 255, 255});
  list.Submit(*r);
  return r;
}

// A file's pixels are decoded only when a renderer first draws it and dropped once uploaded;
// another renderer (the screenshot's) decodes the file again and draws the same picture.
TEST(SdlRenderer, FileTexturesDecodeOnFirstDrawAndDropTheirPixelsOnceUploaded) {
  const std::string path = ::testing::TempDir() + "/lazy_texture.png";
  std::vector<uint8_t> green(4 * 4 * 4);
  for (size_t i = 0; i < green.size(); i += 4) {
    green[i + 1] = 200;
    green[i + 3] = 255;
  }
  ASSERT_TRUE(SavePng(path, green, 4, 4));
  auto tex = Texture::LoadPng(path);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->height(), 4);
  EXPECT_FALSE(tex->holdsPixels()) << "opening reads the size only";
  for (int pass = 0; pass < 2; ++pass) {
    auto r = DrawnOverBlack(tex.get(), 16, 16);
    ASSERT_TRUE(r);
    EXPECT_FALSE(tex->holdsPixels()) << pass;
    EXPECT_EQ(PixelAt(*r, 8, 8), (std::array<int, 4>{0, 200, 0, 255})) << pass;
  }
  EXPECT_EQ(tex->pixels().size(), green.size()) << "asked for, the pixels come back from the file";
  // Pixels given in code cannot be made again, so a renderer keeps them.
  auto made = Texture::FromPixels(1, 1, {1, 2, 3, 255}, "made");
  auto r = SdlRenderer::Offscreen(4, 4);
  DrawList list;
  Quad(list, made.get(), 0, 0, 4, 4, {255, 255, 255, 255});
  list.Submit(*r);
  EXPECT_TRUE(made->holdsPixels());
  EXPECT_FALSE(Texture::LoadPng(::testing::TempDir() + "/no_such_texture.png"));
}

// A file decoded ahead on a worker thread is taken by the first texture of it to want its
// pixels and drawn as a file decoded there; a second texture decodes the file itself, and a
// decode nobody takes is dropped.
TEST(SdlRenderer, AFileDecodedAheadIsTakenOnceAndDrawnTheSame) {
  const std::string path = ::testing::TempDir() + "/ahead_texture.png";
  std::vector<uint8_t> px(8 * 4 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(i * 7);
    px[i + 1] = 90;
    px[i + 2] = static_cast<uint8_t>(255 - i);
    px[i + 3] = i % 8 ? 255 : 128;
  }
  ASSERT_TRUE(SavePng(path, px, 8, 4));
  Texture::DropDecodedAhead();
  Texture::DecodeAhead(path);
  Texture::DecodeAhead(path);  // asked twice: decoded once
  EXPECT_EQ(Texture::decodesAheadWaiting(), 1u);
  auto first = Texture::LoadFile(path), second = Texture::LoadFile(path);
  ASSERT_TRUE(first && second);
  auto r = DrawnOverBlack(first.get(), 8, 4);
  ASSERT_TRUE(r);
  EXPECT_EQ(Texture::decodesAheadWaiting(), 0u) << "taken by the first upload";
  EXPECT_EQ(second->pixels(), px) << "decoded from the file itself";
  std::vector<uint8_t> drawn;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(drawn, w, h));
  for (int x = 0; x < 8; ++x) {
    const size_t at = static_cast<size_t>(4 * 8 + x) * 4;  // second row
    if (px[at + 3] == 255) {
      EXPECT_EQ(drawn[at], px[at]) << x;
      EXPECT_EQ(drawn[at + 1], 90) << x;
    }
  }

  Texture::DecodeAhead(::testing::TempDir() + "/no_such_ahead.png");
  Texture::DecodeAhead(path);
  EXPECT_EQ(Texture::decodesAheadWaiting(), 2u);
  Texture::DropDecodedAhead();
  EXPECT_EQ(Texture::decodesAheadWaiting(), 0u);
}

}  // namespace
