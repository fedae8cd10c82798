/*
 * Compares two recorded frames and checks which screen rectangles are reported as needing a
 * redraw. The frame lambda builds lists that differ from a base in one chosen respect, and Covers
 * probes single points of the resulting rectangles. Probing points leaves the implementation free
 * to merge or pad rectangles, as long as unchanged areas stay out.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/FrameDamage.h"

namespace {

using engine::DrawList;
using engine::IntRect;

void Quad(DrawList& list, engine::Texture* tex, float x, float y, float size, uint8_t alpha = 255) {
  const engine::Color32 c{255, 255, 255, alpha};
  const engine::Vertex v[4] = {{x, y, c, 0, 0}, {x + size, y, c, 1, 0}, {x + size, y + size, c, 1, 1}, {x, y + size, c, 0, 1}};
  list.AddPolygon(tex, v, 4);
}

// Rectangles are half open: the left and top edges belong to them, the right and bottom edges do
// not.
bool Covers(const std::vector<IntRect>& rects, int x, int y) {
  for (const IntRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// Does nothing when run, because only the presence of a backdrop mark in the list matters here.
struct Pass : engine::BackdropPass {
  void BeginBackdrop(engine::Renderer&) override {}
  void EndBackdrop(engine::Renderer&) override {}
};

// What changed is covered where it was and where it is now; what stayed is left alone, even
// when a change earlier in the frame shifted everything drawn after it.
TEST(FrameDamage, CoversWhatChangedAndLeavesWhatStayed) {
  auto tex = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255}, "t");
  auto other = engine::Texture::FromPixels(1, 1, {255, 0, 0, 255}, "u");
  auto frame = [&](float movingX, bool extraParticle, engine::Texture* third, uint8_t alpha) {
    DrawList l;
    Quad(l, tex.get(), 10, 10, 50);             // background piece, never changes
    Quad(l, tex.get(), movingX, 300, 40);       // moves
    if (extraParticle) Quad(l, tex.get(), 500, 20, 8);
    Quad(l, third, 700, 700, 30, alpha);        // may change texture or alpha
    for (int i = 0; i < 20; ++i) Quad(l, tex.get(), 20.f + 40 * i, 900, 30);  // a static row after it all
    return l;
  };
  const DrawList base = frame(100, false, tex.get(), 255);
  // Two separately built but equal lists must give no damage, so the comparison has to go by
  // content.
  EXPECT_TRUE(engine::FrameDamage(base, frame(100, false, tex.get(), 255), 1000, 1000).empty());

  // The quad covered x 100 to 140 and now covers 160 to 200, so each probe lies in just one of the
  // two places.
  const auto moved = engine::FrameDamage(base, frame(160, false, tex.get(), 255), 1000, 1000);
  EXPECT_TRUE(Covers(moved, 105, 310)) << "where it was";
  EXPECT_TRUE(Covers(moved, 195, 335)) << "where it is";
  EXPECT_FALSE(Covers(moved, 30, 30));
  EXPECT_FALSE(Covers(moved, 715, 715));

  const auto born = engine::FrameDamage(base, frame(100, true, tex.get(), 255), 1000, 1000);
  EXPECT_TRUE(Covers(born, 504, 24));
  EXPECT_FALSE(Covers(born, 300, 910)) << "the row after the new particle is where it was";
  EXPECT_FALSE(Covers(born, 105, 310));

  // Geometry is the same in both lists, so a change of texture or of vertex alpha alone has to
  // count as damage.
  for (const DrawList& changed : {frame(100, false, other.get(), 255), frame(100, false, tex.get(), 128)}) {
    const auto d = engine::FrameDamage(base, changed, 1000, 1000);
    EXPECT_TRUE(Covers(d, 715, 715));
    EXPECT_FALSE(Covers(d, 105, 310));
  }

  Pass pass;
  DrawList blurred = frame(100, false, tex.get(), 255);
  // The quads equal those of the base, which leaves the mark as the only difference.
  blurred.MarkBackdrop(&pass);
  const auto all = engine::FrameDamage(base, blurred, 1000, 1000);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (IntRect{0, 0, 1000, 1000})) << "a backdrop pass reads the whole frame";
}

}  // namespace
