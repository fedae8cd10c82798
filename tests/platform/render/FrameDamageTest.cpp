/*
 * Compares pairs of draw lists on a 1000 by 1000 screen and checks which rectangles FrameDamage
 * reports as changed. Each test builds a base list and variants that differ from it in a known
 * way, then probes the result at points inside known quads or compares a rectangle whole. No
 * renderer takes part: the answer comes from the two lists, the screen size and an optional limit
 * on the number of rectangles.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/FrameDamage.h"

namespace {

using engine::DrawList;
using engine::IntRect;

// Adds an axis-aligned square with its corner at (x, y). Alpha is the one part of the colour a
// caller can vary, so a fade can be tested with the geometry unchanged.
void Quad(DrawList& list, engine::Texture* tex, float x, float y, float size, uint8_t alpha = 255) {
  const engine::Color32 c{255, 255, 255, alpha};
  const engine::Vertex v[4] = {{x, y, c, 0, 0}, {x + size, y, c, 1, 0}, {x + size, y + size, c, 1, 1}, {x, y + size, c, 0, 1}};
  list.AddPolygon(tex, v, 4);
}

// Edges are half-open: a rectangle with x 10 and width 50 covers 10 to 59, not 60. An empty list
// covers nothing, so a false answer proves something only beside a check that damage was found.
bool Covers(const std::vector<IntRect>& rects, int x, int y) {
  for (const IntRect& r : rects)
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

// Adds no state of its own, so two instances differ just by address, which is what the test with
// another pass relies on.
struct Pass : engine::BackdropPass {
  bool BeginBackdrop(engine::Renderer&, uint64_t) override { return true; }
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
    // Inserted before the static row, this quad shifts the vertices and indices of the quads after
    // it, so a comparison by position in the list would report the whole row.
    if (extraParticle) Quad(l, tex.get(), 500, 20, 8);
    Quad(l, third, 700, 700, 30, alpha);        // may change texture or alpha
    for (int i = 0; i < 20; ++i) Quad(l, tex.get(), 20.f + 40 * i, 900, 30);  // a static row after it all
    return l;
  };
  const DrawList base = frame(100, false, tex.get(), 255);
  EXPECT_TRUE(engine::FrameDamage(base, frame(100, false, tex.get(), 255), 1000, 1000).empty());

  // The quad spans x 100 to 140 before and 160 to 200 after. The two spans don't touch, so 105 can
  // be covered only for the old place and 195 only for the new one.
  const auto moved = engine::FrameDamage(base, frame(160, false, tex.get(), 255), 1000, 1000);
  EXPECT_TRUE(Covers(moved, 105, 310)) << "where it was";
  EXPECT_TRUE(Covers(moved, 195, 335)) << "where it is";
  EXPECT_FALSE(Covers(moved, 30, 30));
  EXPECT_FALSE(Covers(moved, 715, 715));

  const auto born = engine::FrameDamage(base, frame(100, true, tex.get(), 255), 1000, 1000);
  EXPECT_TRUE(Covers(born, 504, 24));
  // Row quad 7 starts at 20 + 40 * 7 = 300, so this point lies on a quad and not in a gap.
  EXPECT_FALSE(Covers(born, 300, 910)) << "the row after the new particle is where it was";
  EXPECT_FALSE(Covers(born, 105, 310));

  // Both variants keep the geometry of the base; one swaps the texture and the other lowers alpha
  // to 128.
  for (const DrawList& changed : {frame(100, false, other.get(), 255), frame(100, false, tex.get(), 128)}) {
    const auto d = engine::FrameDamage(base, changed, 1000, 1000);
    EXPECT_TRUE(Covers(d, 715, 715));
    EXPECT_FALSE(Covers(d, 105, 310));
  }

  Pass pass;
  DrawList blurred = frame(100, false, tex.get(), 255);
  // The mark comes after the last quad, so the whole picture lies below it, while the base list
  // has no mark at all.
  blurred.MarkBackdrop(&pass);
  const auto all = engine::FrameDamage(base, blurred, 1000, 1000);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], (IntRect{0, 0, 1000, 1000})) << "a backdrop pass reads the whole frame";
}

// Under a popup whose screen behind is still, only what moves above the mark is damage; a
// change below it, or another pass setting, reaches everything.
TEST(FrameDamage, AStillBackdropLeavesOnlyWhatMovesAboveIt) {
  auto tex = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255}, "t");
  Pass pass, other;
  // The first two quads lie below the mark and the last two above it, so each moving argument
  // belongs to one side.
  auto frame = [&](float below, float above, engine::BackdropPass* p) {
    DrawList l;
    Quad(l, tex.get(), 0, 0, 1000);
    Quad(l, tex.get(), below, 100, 40);
    l.MarkBackdrop(p);
    Quad(l, tex.get(), 300, 300, 200);
    Quad(l, tex.get(), above, 600, 20);
    return l;
  };
  const DrawList base = frame(100, 400, &pass);
  EXPECT_TRUE(engine::FrameDamage(base, frame(100, 400, &pass), 1000, 1000).empty());
  // The upper quad goes from x 400 to 430 and is 20 wide, so 445 lies only in its new place.
  const auto moved = engine::FrameDamage(base, frame(100, 430, &pass), 1000, 1000);
  ASSERT_FALSE(moved.empty());
  EXPECT_TRUE(Covers(moved, 445, 610));
  EXPECT_FALSE(Covers(moved, 350, 350)) << "the popup's still body";
  EXPECT_FALSE(Covers(moved, 120, 120)) << "the still screen behind";
  // The first variant moves a quad below the mark; the second changes no quad, only the pass.
  for (const DrawList& changed : {frame(130, 400, &pass), frame(100, 400, &other)}) {
    const auto d = engine::FrameDamage(base, changed, 1000, 1000);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0], (IntRect{0, 0, 1000, 1000}));
  }
}

// The pieces never overlap, whatever was joined to keep their number down.
TEST(FrameDamage, PiecesNeverOverlap) {
  auto tex = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255}, "t");
  DrawList a, b;
  // Each square is 30 wide and moves by 25 both ways, so its old and new places share a 5 by 5
  // corner and can't both be reported as they are. Twelve moved squares also exceed the largest
  // limit of 6, which forces joining.
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>((i * 137) % 900), y = static_cast<float>((i * 311) % 900);
    Quad(a, tex.get(), x, y, 30);
    Quad(b, tex.get(), x + 25, y + 25, 30);
  }
  for (int maxRects : {1, 2, 4, 6}) {
    const auto d = engine::FrameDamage(a, b, 1000, 1000, maxRects);
    EXPECT_LE(static_cast<int>(d.size()), maxRects);
    for (size_t p = 0; p < d.size(); ++p)
      for (size_t q = p + 1; q < d.size(); ++q) {
        const IntRect &r = d[p], &s = d[q];
        // The strict comparisons let pieces share an edge: x 0 with width 10 and x 10 with width
        // 10 don't overlap, because 10 < 10 is false.
        const bool overlap = r.x < s.x + s.w && s.x < r.x + r.w && r.y < s.y + s.h && s.y < r.y + r.h;
        EXPECT_FALSE(overlap) << maxRects << ": " << p << " and " << q;
      }
  }
}

}  // namespace
