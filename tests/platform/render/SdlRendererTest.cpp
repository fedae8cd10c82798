#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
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
