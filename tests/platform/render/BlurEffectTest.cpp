#include "platform/render/BlurEffect.h"

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SdlRenderer.h"

namespace {

using namespace engine;

void AddRect(DrawList& list, Texture* tex, float x, float y, float w, float h, Color32 c = {}) {
  const Vertex v[4] = {{x, y, c, 0, 0}, {x + w, y, c, 1, 0}, {x + w, y + h, c, 1, 1}, {x, y + h, c, 0, 1}};
  list.AddQuad(tex, v);
}

IntVec2 SizeOf(const Texture* t) { return t ? IntVec2{t->width(), t->height()} : IntVec2{-1, -1}; }

// Two textures below the mark and one above, as a scene and a popup would give.
struct Frame {
  std::shared_ptr<Texture> a = Texture::FromPixels(1, 1, {255, 0, 0, 255}, "below_a");
  std::shared_ptr<Texture> b = Texture::FromPixels(1, 1, {0, 255, 0, 255}, "below_b");
  std::shared_ptr<Texture> popup = Texture::FromPixels(1, 1, {0, 0, 255, 255}, "popup");
  DrawList list;
  void Build(BackdropPass* pass, int w, int h) {
    AddRect(list, a.get(), 0, 0, static_cast<float>(w), static_cast<float>(h));
    AddRect(list, b.get(), 10, 10, 20, 20);
    list.MarkBackdrop(pass);
    AddRect(list, b.get(), 30, 30, 5, 5);  // same texture as before the mark: must not merge into it
    AddRect(list, popup.get(), 40, 40, 10, 10);
  }
};

TEST(BlurEffectTest, CapturesWhatLiesBelowHalvesBlursAndDrawsItUnderThePopup) {
  RecordingRenderer r(1080, 1920);
  BlurEffect blur;
  blur.settings = {1.f, 2, 2};
  Frame f;
  f.Build(&blur, 1080, 1920);
  f.list.Submit(r);

  const auto& t = blur.targets();
  ASSERT_EQ(t.size(), 5u);  // captured frame, two halvings, two iteration images
  const IntVec2 sizes[5] = {{1080, 1920}, {540, 960}, {270, 480}, {270, 480}, {270, 480}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(t[i]->width(), sizes[i].x) << i;
    EXPECT_EQ(t[i]->height(), sizes[i].y) << i;
    EXPECT_TRUE(t[i]->isTarget());
  }
  // target drawn into, texture drawn from
  struct Step {
    const Texture* target;
    const Texture* texture;
  };
  const std::vector<Step> expected = {
      {t[0].get(), f.a.get()}, {t[0].get(), f.b.get()},           // the scene below, captured
      {t[1].get(), t[0].get()}, {t[2].get(), t[1].get()},         // halvings
      {t[3].get(), t[2].get()}, {t[3].get(), t[2].get()}, {t[3].get(), t[2].get()}, {t[3].get(), t[2].get()},
      {t[3].get(), t[2].get()},                                   // iteration 1: five copies
      {t[4].get(), t[3].get()}, {t[4].get(), t[3].get()}, {t[4].get(), t[3].get()}, {t[4].get(), t[3].get()},
      {t[4].get(), t[3].get()},                                   // iteration 2
      {nullptr, t[4].get()},                                      // the blurred image over the screen
      {nullptr, f.b.get()}, {nullptr, f.popup.get()}};            // the popup, sharp
  const auto& d = r.draws();
  ASSERT_EQ(d.size(), expected.size());
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_EQ(d[i].target, expected[i].target) << "draw " << i;
    EXPECT_EQ(d[i].texture, expected[i].texture) << "draw " << i;
  }
  // The first iteration moves its copies a pixel across, the second a pixel diagonally; the
  // copies average equally.
  const Vec2 moved[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int k = 0; k < 8; ++k) {
    const RecordedDraw& copy = d[k < 4 ? 5 + k : 10 + (k - 4)];
    EXPECT_FLOAT_EQ(copy.vertices[0].x, moved[k].x) << k;
    EXPECT_FLOAT_EQ(copy.vertices[0].y, moved[k].y) << k;
  }
  const uint8_t alphas[5] = {255, 128, 85, 64, 51};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(d[4 + k].vertices[0].color.a, alphas[k]) << k;
  // The blurred image is stretched over the whole screen, opaque at interpolation 1.
  float maxX = 0, maxY = 0;
  for (const Vertex& v : d[14].vertices) {
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  EXPECT_EQ(maxX, 1080);
  EXPECT_EQ(maxY, 1920);
  EXPECT_EQ(d[14].vertices[0].color.a, 255);
}

TEST(BlurEffectTest, SettingsDecideTheTargetsAndTheMix) {
  struct Case {
    BlurSettings settings;
    IntVec2 screen;
    std::vector<IntVec2> targets;
    std::vector<uint8_t> finalAlphas;  // the draws onto the frame's target, sharp copy first
  } cases[] = {
      {{1.f, 1, 1}, {1080, 1920}, {{1080, 1920}, {540, 960}, {540, 960}}, {255}},
      {{1.f, 0, 3}, {100, 60}, {{100, 60}, {100, 60}, {100, 60}}, {255}},  // blur at full size
      {{0.5f, 1, 1}, {1080, 1920}, {{1080, 1920}, {540, 960}, {540, 960}}, {255, 128}},
      {{0.f, 2, 2}, {1080, 1920}, {{1080, 1920}, {540, 960}, {270, 480}, {270, 480}, {270, 480}}, {255}},
      {{1.f, 0, 0}, {64, 64}, {{64, 64}}, {255}},                      // nothing to blur: the capture back
      {{1.f, 1, 0}, {1081, 1921}, {{1081, 1921}, {540, 960}}, {255}},  // odd sizes round down
      {{1.f, 20, 1}, {8, 4}, {{8, 4}, {4, 2}, {2, 1}, {1, 1}, {1, 1}}, {255}},  // halving stops at one pixel
      {{1.f, -3, -1}, {64, 64}, {{64, 64}}, {255}},                    // negative settings do nothing
  };
  for (const Case& c : cases) {
    RecordingRenderer r(c.screen.x, c.screen.y);
    BlurEffect blur;
    blur.settings = c.settings;
    Frame f;
    f.Build(&blur, c.screen.x, c.screen.y);
    f.list.Submit(r);
    const std::string name = std::to_string(c.settings.interpolation) + "/" + std::to_string(c.settings.downsample) +
                             "/" + std::to_string(c.settings.iterations);
    std::vector<IntVec2> sizes;
    for (const auto& t : blur.targets()) sizes.push_back(SizeOf(t.get()));
    EXPECT_EQ(sizes, c.targets) << name;
    std::vector<uint8_t> finals;
    for (const auto& d : r.draws())
      if (!d.target && d.texture && d.texture->isTarget()) finals.push_back(d.vertices[0].color.a);
    EXPECT_EQ(finals, c.finalAlphas) << name;
    ASSERT_GE(r.draws().size(), 2u);
    EXPECT_EQ(r.draws().back().texture, f.popup.get()) << name;
    EXPECT_EQ(r.draws().back().target, nullptr) << name;
  }
}

TEST(BlurEffectTest, ReturnsToTheTargetTheFrameWasDrawingInto) {
  RecordingRenderer r(1080, 1920);
  auto frameTarget = Texture::CreateTarget(200, 100, "frame");
  r.SetTarget(frameTarget.get());
  BlurEffect blur;
  Frame f;
  f.Build(&blur, 200, 100);
  f.list.Submit(r);
  EXPECT_EQ(SizeOf(blur.targets()[0].get()), (IntVec2{200, 100}));
  EXPECT_EQ(r.draws().back().target, frameTarget.get());
  EXPECT_EQ(r.target(), frameTarget.get());
}

TEST(BlurEffectTest, OnlyTheFirstMarkCountsAndClearForgetsIt) {
  RecordingRenderer r(100, 100);
  BlurEffect first, second;
  Frame f;
  f.Build(&first, 100, 100);
  f.list.MarkBackdrop(&second);
  EXPECT_EQ(f.list.backdrop(), &first);
  f.list.Submit(r);
  EXPECT_FALSE(first.targets().empty());
  EXPECT_TRUE(second.targets().empty());
  f.list.Clear();
  EXPECT_EQ(f.list.backdrop(), nullptr);
  r.Reset();
  AddRect(f.list, f.a.get(), 0, 0, 10, 10);
  f.list.Submit(r);
  ASSERT_EQ(r.draws().size(), 1u);
  EXPECT_EQ(r.draws()[0].target, nullptr);
}

// The software renderer's pixels: a hard black and white edge comes out soft, and the far
// sides keep their colours.
TEST(BlurEffectTest, SoftensAHardEdgeOnTheSoftwareRenderer) {
  auto r = SdlRenderer::Offscreen(64, 64);
  ASSERT_TRUE(r);
  auto white = Texture::FromPixels(1, 1, {255, 255, 255, 255}, "white");
  auto row = [&](float mix) {
    BlurEffect blur;
    blur.settings = {mix, 1, 2};
    DrawList list;
    r->SetTarget(nullptr);
    r->Clear({0, 0, 0, 1});
    AddRect(list, white.get(), 0, 0, 32, 64);
    list.MarkBackdrop(&blur);
    list.Submit(*r);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(r->ReadPixels(px, w, h));
    std::vector<int> out;
    for (int x = 0; x < w; ++x) out.push_back(px[(static_cast<size_t>(32) * w + x) * 4]);
    return out;
  };
  const std::vector<int> sharp = row(0), blurred = row(1);
  EXPECT_EQ(sharp[31], 255);
  EXPECT_EQ(sharp[32], 0);
  EXPECT_GT(blurred[2], 230);
  EXPECT_LT(blurred[61], 25);
  int soft = 0;
  for (int x = 26; x < 38; ++x)
    if (blurred[x] > 20 && blurred[x] < 235) ++soft;
  EXPECT_GE(soft, 4);
  for (int x = 1; x < 64; ++x) EXPECT_LE(blurred[x], blurred[x - 1] + 8) << x;  // falls off, no ringing
}

}  // namespace
