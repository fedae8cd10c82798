/*
 * Checks the vertices that sprites emit for sliced, filled and simple drawing, without rendering a
 * frame. Each test makes a sprite on the shared test atlas, asks it to fill an empty geometry and
 * reduces the result to rectangles or a total area. Coordinates are relative to the sprite's
 * centre with y pointing up, so a 100 x 60 sprite spans -50..50 by -30..30. Tests change fields on
 * one sprite between fills, so later checks inherit whatever was not set back.
 */
#include <cmath>

#include "UITestSupport.h"

using namespace engine;

namespace {

class SpriteGeometry : public uitest::UITest {
 protected:
  UISprite* Make(const char* name, UISprite::Type type, int w, int h) {
    auto* s = rootNode->AddChild("s")->AddComponent<UISprite>();
    s->atlas = atlas;
    s->spriteName = name;
    s->type = type;
    s->SetDimensions(w, h);
    return s;
  }
  // Starts from an empty geometry on every call, so the results of two fills never add up.
  UIGeometry Fill(UISprite* s) {
    UIGeometry g;
    s->OnFill(g, {});
    return g;
  }
  // Rects of a geometry made of quads, as (x0, y0, x1, y1).
  static std::vector<std::array<float, 4>> Rects(const UIGeometry& g) {
    // Vertex 3 of a quad is its lower left corner and vertex 1 its upper right, which is why these
    // two give the minimum and maximum. The order matters to the uv checks too: vertex 0 is the
    // top left.
    std::vector<std::array<float, 4>> out;
    for (size_t i = 0; i + 3 < g.vertices.size(); i += 4)
      out.push_back({g.vertices[i + 3].pos.x, g.vertices[i + 3].pos.y, g.vertices[i + 1].pos.x, g.vertices[i + 1].pos.y});
    return out;
  }
  // Splits each polygon into a fan of triangles around its first vertex and adds their absolute
  // areas. Winding does not matter, but overlapping polygons count twice and a concave one would
  // come out wrong.
  static float Area(const UIGeometry& g) {
    float a = 0;
    size_t at = 0;
    for (uint8_t n : g.polygonSizes) {
      for (size_t i = 1; i + 1 < n; ++i) {
        const Vec2 p = g.vertices[at].pos, q = g.vertices[at + i].pos, r = g.vertices[at + i + 1].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      }
      at += n;
    }
    return a;
  }
  std::shared_ptr<UIAtlas> atlas = uitest::MakeAtlas();
};

TEST_F(SpriteGeometry, SlicedKeepsBordersAndStretchesTheMiddle) {
  UISprite* s = Make("box", UISprite::Type::Sliced, 100, 60);
  const UIGeometry g = Fill(s);
  const auto r = Rects(g);
  ASSERT_EQ(r.size(), 9u);
  // Top-left corner: 10 x 10 at (-50, 20)..(-40, 30); the middle 80 x 40.
  EXPECT_EQ(r[0], (std::array<float, 4>{-50, 20, -40, 30}));
  // The quads run row by row from the top left, so index 4 is the middle and 8 the bottom right
  // corner.
  EXPECT_EQ(r[4], (std::array<float, 4>{-40, -20, 40, 20}));
  EXPECT_EQ(r[8], (std::array<float, 4>{40, -30, 50, -20}));
  // The corner samples exactly the sprite's 10-pixel border of the 100-pixel sheet.
  EXPECT_FLOAT_EQ(g.vertices[0].uv.x, 0.f);
  EXPECT_FLOAT_EQ(g.vertices[1].uv.x, 0.1f);
  EXPECT_FLOAT_EQ(g.vertices[2].uv.y, 0.1f);
  EXPECT_FLOAT_EQ(Area(g), 6000.f);

  s->fillCenter = false;
  EXPECT_EQ(Rects(Fill(s)).size(), 8u);

  // Narrower than both borders: they shrink in proportion and still meet.
  s->fillCenter = true;
  // The two 10-pixel borders need 20 but only 16 are there, so each shrinks by 16 / 20 to 8.
  s->SetDimensions(16, 60);
  const auto n = Rects(Fill(s));
  EXPECT_FLOAT_EQ(n[0][2] - n[0][0], 8.f);
  EXPECT_FLOAT_EQ(n[2][2] - n[2][0], 8.f);
}

TEST_F(SpriteGeometry, SlicedWithoutBordersIsSimple) {
  const auto r = Rects(Fill(Make("bar", UISprite::Type::Sliced, 120, 40)));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (std::array<float, 4>{-60, -20, 60, 20}));
}

TEST_F(SpriteGeometry, HorizontalAndVerticalFills) {
  UISprite* s = Make("bar", UISprite::Type::Filled, 200, 50);
  s->fillAmount = 0.25f;
  UIGeometry g = Fill(s);
  ASSERT_EQ(Rects(g).size(), 1u);
  EXPECT_EQ(Rects(g)[0], (std::array<float, 4>{-100, -25, -50, 25}));
  // The uv is cut too: a quarter of the sprite's 60 pixels from x = 40.
  EXPECT_FLOAT_EQ(g.vertices[0].uv.x, 0.40f);
  EXPECT_FLOAT_EQ(g.vertices[1].uv.x, 0.55f);

  // Inverting fills from the opposite end: the same 50 units now end at the right edge.
  s->invert = true;
  EXPECT_EQ(Rects(Fill(s))[0], (std::array<float, 4>{50, -25, 100, 25}));

  s->invert = false;
  s->fillDirection = UISprite::FillDirection::Vertical;
  s->fillAmount = 0.4f;
  // Vertical fills grow from the bottom: 0.4 of 50 is 20, hence -25 to -5.
  EXPECT_EQ(Rects(Fill(s))[0], (std::array<float, 4>{-100, -25, 100, -5}));

  s->fillAmount = 0;
  EXPECT_TRUE(Fill(s).vertices.empty());
  s->fillAmount = 3;  // clamped
  EXPECT_FLOAT_EQ(Area(Fill(s)), 200.f * 50.f);
}

TEST_F(SpriteGeometry, RadialFillsCoverTheirShareOfASquare) {
  using F = UISprite::FillDirection;
  // The share is the covered area, which need not equal the fill amount. A quarter of Radial180 is
  // a 45 degree wedge; from the middle of an edge that is a triangle with legs of 50, so 1250 of
  // 10000, or 0.125.
  struct Case {
    F dir;
    float amount;
    bool invert;
    float share;
  } cases[] = {
      {F::Radial360, 0.125f, false, 0.125f}, {F::Radial360, 0.25f, false, 0.25f}, {F::Radial360, 0.625f, true, 0.625f},
      {F::Radial360, 1, false, 1},           {F::Radial180, 0.5f, false, 0.5f},  {F::Radial180, 0.25f, false, 0.125f},
      {F::Radial90, 0.5f, false, 0.5f},      {F::Radial90, 1, false, 1},
  };
  UISprite* s = Make("box", UISprite::Type::Filled, 100, 100);
  for (const Case& c : cases) {
    s->fillDirection = c.dir;
    s->fillAmount = c.amount;
    s->invert = c.invert;
    EXPECT_NEAR(Area(Fill(s)), c.share * 10000.f, 1.f) << static_cast<int>(c.dir) << " " << c.amount;
  }
  // Radial360 at a quarter, clockwise from the top: the top-right quadrant only.
  s->fillDirection = F::Radial360;
  s->fillAmount = 0.25f;
  s->invert = false;
  for (const UIVertex& v : Fill(s).vertices) {
    EXPECT_GE(v.pos.x, -1e-3f);
    EXPECT_GE(v.pos.y, -1e-3f);
  }
}

TEST_F(SpriteGeometry, PixelPerfectAndMissingSprite) {
  // The 1 x 1 start size differs from the sprite's 60 x 20, so the checks fail if MakePixelPerfect
  // does nothing.
  UISprite* s = Make("bar", UISprite::Type::Simple, 1, 1);
  s->MakePixelPerfect();
  EXPECT_EQ(s->width, 60);
  EXPECT_EQ(s->height, 20);
  s->spriteName = "nope";
  EXPECT_TRUE(Fill(s).vertices.empty());
}

}  // namespace
