// What the board shows the player beyond its rules: the road lit from the truck as far as it
// joins, a bump when a drag is refused, and background bands that cover every phone shape.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/GameBg.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"

namespace boardtest {
namespace {

// The lit cells are listed in road order from the start, and the comparison depends on that order.
struct RoadCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<IntVec2> lit;
};

TEST(LitRoad, LightsFromTheStartAsFarAsTheRoadJoins) {
  // A tile joins only if it opens towards the cell the road comes from. In the third case ud has
  // no left opening, so the light stays on the start; in the last, E> opens to the right while the
  // road arrives from the left.
  const RoadCase cases[] = {
      {"whole road", {"S> lr lr E<"}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"stops at a gap", {"S> lr .. E<"}, {{0, 0}, {1, 0}}},
      {"stops at a tile that does not take the side", {"S> ud lr E<"}, {{0, 0}}},
      {"follows the bends", {"S> dl .. ..", "ud ur lr dl", ".. .. .. E^"}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}}},
      {"start facing off the board", {"lr S^ lr E<"}, {{1, 0}}},
      {"an end entered from its wrong side is not reached", {"S> lr E> .."}, {{0, 0}, {1, 0}}},
  };
  for (const auto& c : cases) {
    // The case is copied because one-row boards are padded here to four rows. The added cells are
    // empty, so they cannot lengthen the road.
    auto rows = c.rows;
    while (rows.size() < 4) rows.push_back(".. .. .. ..");
    // This asks the rules directly, with no scene; the tests further down check that the tiles on
    // the board show the same.
    EXPECT_EQ(BoardRules::Status(StateOf(rows)).Road(), c.lit) << c.name;
  }
}

class BoardLook : public BoardTest {
 protected:
  // Cells come out row by row from the top, not in road order, so expected lists must be written
  // that way.
  std::vector<IntVec2> LitCells() const {
    std::vector<IntVec2> out;
    for (int y = 0; y < board->mapInfo().countY; ++y)
      for (int x = 0; x < board->mapInfo().countX; ++x)
        if (At(x, y)->isLit()) out.push_back({x, y});
    return out;
  }
  // A bump moves the content node and leaves the tile's own node alone. Call this after Build,
  // since it walks the tiles that Build makes.
  void GiveContent() {
    for (auto& row : board->tiles())
      for (Tile* t : row) t->m_content = t->node()->AddChild("content");
  }
};

TEST_F(BoardLook, LitRoadGrowsWhenASlideLandsAndShrinksOnUndo) {
  Build({"S> lr .. ..", ".. .. lr E<", ".. .. .. ..", ".. .. .. .."});
  board->PlayGame();
  // Building and starting play do not light the road by themselves; the tiles are lit on the next
  // frame.
  Step();
  EXPECT_EQ(LitCells(), (std::vector<IntVec2>{{0, 0}, {1, 0}}));
  // The pointer follows the tile itself, which At(2, 1) would not do once the slide has changed
  // the cells.
  Tile* moving = At(2, 1);
  ASSERT_TRUE(board->MoveTile({2, 1}, {2, 0}, 0.2f, false, false));
  // Three frames are well inside a slide of 0.2 s, which takes about 12.
  Step(3);
  EXPECT_FALSE(moving->isLit()) << "not while it slides";
  SettleSlides();
  // One more frame after the slide has ended lets the board light the road again.
  Step();
  EXPECT_TRUE(moving->isLit());
  EXPECT_EQ(LitCells(), (std::vector<IntVec2>{{0, 0}, {1, 0}, {2, 0}})) << "(3,1) does not join (2,0)";
  board->Undo();
  SettleSlides();
  Step();
  EXPECT_FALSE(moving->isLit()) << "the tile that slid back is put out where it now stands";
  EXPECT_EQ(LitCells(), (std::vector<IntVec2>{{0, 0}, {1, 0}}));
}

TEST_F(BoardLook, CompleteRoadLightsToTheEndAndANewStageStartsDark) {
  Build({"S> lr lr E<", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."});
  Step();
  EXPECT_EQ(LitCells().size(), 4u);
  Build({"S> .. lr E<", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."});
  // Read before any Step, so this sees what Init left and not a newly lit road.
  EXPECT_TRUE(LitCells().empty()) << "Init puts every tile out";
  Step();
  EXPECT_EQ(LitCells(), (std::vector<IntVec2>{{0, 0}}));
}

TEST_F(BoardLook, RefusedDragBumpsOncePerPressAndSettlesBack) {
  Build({"ud lr dr ud", "lr .. ul ud", "ud LR dl ud", "S> lr lr E<"});
  GiveContent();
  board->PlayGame();
  struct Case {
    const char* name;
    IntVec2 tile;
    engine::Vec3 drag;
    bool bumps;
    engine::Vec3 towards;
  };
  // A slide needs a drag of 50 units, so 60 asks for one and 40 does not. The hold tile at (1,2)
  // lies right below the gap at (1,1), so only its hold refuses the drag.
  const Case cases[] = {
      {"into an occupied cell", {0, 0}, {60, 0, 0}, true, {1, 0, 0}},
      {"off the board", {0, 0}, {0, 60, 0}, true, {0, 1, 0}},
      {"a hold tile", {1, 2}, {0, 60, 0}, true, {0, 1, 0}},
      {"short of the slide distance", {0, 0}, {40, 0, 0}, false, {}},
  };
  for (const auto& c : cases) {
    Tile* t = At(c.tile.x, c.tile.y);
    t->Press(true, {}, {});
    t->Press(true, {}, c.drag);
    Step(2);
    EXPECT_EQ(t->isBumping(), c.bumps) << c.name;
    const engine::Vec3 o = t->m_content->localPosition;
    // The product of the offset and the expected direction is how far the content moved that way.
    // With no bump expected the direction is zero, so the product is 0 and passes the limit of -1.
    EXPECT_GT(o.x * c.towards.x + o.y * c.towards.y, c.bumps ? 1.f : -1.f) << c.name << ": nudged towards the drag";
    // The same press goes on, half as far again: 60 becomes 90. The short drag grows from 40 to 60
    // and only now passes the slide distance, and the 12 frames that follow leave time for a bump
    // to end.
    t->Press(true, {}, c.drag * 1.5f);
    Step(12);
    EXPECT_FALSE(t->isBumping()) << c.name << ": one bump per press, over in a fifth of a second";
    EXPECT_EQ(t->m_content->localPosition, (engine::Vec3{})) << c.name;
    t->Press(false, {}, {});
    Step(10);  // the return to its cell
  }
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  // A slide that goes through does not bump.
  Tile* t = At(0, 1);
  t->Press(true, {}, {});
  t->Press(true, {}, {60, 0, 0});
  EXPECT_FALSE(t->isBumping());
  EXPECT_EQ(board->inputTileMoveInfo().size(), 1u);
}

// Virtual screens of 1536x2048, 1080x1920, 1080x2340, 1080x2400 (and 1440x3200), 21:9, and a
// narrow window.
struct ScreenCase {
  const char* name;
  // Given as x, y, width and height around a centre at the origin, y up, so yMax is the top edge:
  // the 9:16 screen runs from -960 to 960.
  engine::Rect area;
};

TEST_F(BoardLook, BandsCoverEveryScreenAtTheirArtsAspect) {
  engine::Node* n = scene().CreateNode("Bg");
  auto* bg = n->AddComponent<GameBg>();
  bg->m_goBgTop = n->AddChild("Top")->AddComponent<engine::UITexture>();
  bg->m_goBgBottom = n->AddChild("Bottom")->AddComponent<engine::UITexture>();
  // Only the size of the art matters here: 108 by 90 gives an aspect of 1.2, and the street's 108
  // by 88 about 1.23.
  bg->m_goBgTop->mainTexture = engine::Texture::FromPixels(108, 90, std::vector<uint8_t>(108 * 90 * 4, 255));
  bg->m_goBgBottom->mainTexture = engine::Texture::FromPixels(108, 88, std::vector<uint8_t>(108 * 88 * 4, 255));
  bg->m_topBandBottom = 400;
  bg->m_bottomBandTop = -400;
  bg->m_middleWidth = 1090;
  const ScreenCase screens[] = {{"4:3", {-720, -960, 1440, 1920}},     {"9:16", {-540, -960, 1080, 1920}},
                            {"19.5:9", {-540, -1170, 1080, 2340}}, {"20:9", {-540, -1200, 1080, 2400}},
                            {"21:9", {-540, -1260, 1080, 2520}},   {"narrow window", {-300, -960, 600, 1920}}};
  for (const auto& s : screens) {
    // One background is laid out again for each screen, so a result that leaned on the previous
    // layout would show up.
    bg->Layout(s.area);
    for (engine::UITexture* band : {bg->m_goBgTop, bg->m_goBgBottom}) {
      const engine::Rect r = band->localRect();
      const engine::Vec3 p = band->node()->localPosition;
      // The local rectangle is relative to the node, so its position is added to get edges
      // comparable with the screen area.
      const float left = p.x + r.x, right = p.x + r.xMax(), bottom = p.y + r.y, top = p.y + r.yMax();
      EXPECT_LE(left, s.area.x) << s.name;
      EXPECT_GE(right, s.area.xMax()) << s.name;
      const float art = static_cast<float>(band->mainTexture->width()) / static_cast<float>(band->mainTexture->height());
      EXPECT_NEAR(static_cast<float>(band->width) / static_cast<float>(band->height), art, 0.01f) << s.name;
      if (band == bg->m_goBgTop) {
        EXPECT_GE(top, s.area.yMax()) << s.name << ": sky reaches the top edge";
        EXPECT_LE(bottom, 400.f) << s.name;
      } else {
        EXPECT_LE(bottom, s.area.y) << s.name << ": street on the bottom edge";
        EXPECT_GE(top, -400.f) << s.name;
      }
    }
    const engine::Vec3 t = bg->m_goBgTop->node()->localPosition, b = bg->m_goBgBottom->node()->localPosition;
    const float topBandBottom = t.y + bg->m_goBgTop->localRect().y;
    const float bottomBandTop = b.y + bg->m_goBgBottom->localRect().yMax();
    // Only the 4:3 screen, 1440 wide, is wider than the middle's 1090. At just that width the sky
    // is 1200 tall and reaches down to -240, while the street is about 1173 tall and reaches up to
    // 213, so they overlap.
    if (s.area.width > bg->m_middleWidth) {
      EXPECT_LE(topBandBottom, bottomBandTop) << s.name << ": beside the board the bands meet";
    }
  }
}

}  // namespace
}  // namespace boardtest
