// The tile: picking a direction from a drag, following the finger, one slide per press,
// markers, stars and swap overlays.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "effects/EffectParticle.h"
#include "game/AnimStateClock.h"
#include "game/IconHelp.h"
#include "game/IconStarAni.h"
#include "game/TileFire.h"
#include "effects/TweenController.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UISprite.h"
#include "rules/MapInfo.h"

namespace boardtest {
namespace {

// Rows run top to bottom, so At(x, y) is column x of row y. The one gap, `..`, is at (1, 1); the
// start faces Right at (0, 3) and the end faces Left at (3, 3). In the boards of other tests,
// capitals mark a tile that cannot move and `*` one with a star.
const std::vector<std::string> kBoard = {"ud lr dr ud", "lr .. ul ud", "ud lr dl ud", "S> lr lr E<"};

class TileTest : public BoardTest {};

struct DirCase {
  engine::Vec3 drag;
  IntVec2 tile;  // whose empty neighbour lies in the expected direction
  bool slides;
  engine::Vec3 followOffset;  // where the tile stands relative to its cell afterwards
};

// Board y grows upwards, so (10, -40) is Down, 40 outweighing 10. The gap decides whether the tile
// reacts, the length whether it slides or just follows: 49 leaves it 49 units off its cell, 50
// gives the board a slide. (-20, 45) is about 49.2 long and so still follows.
TEST_F(TileTest, DragPicksTheDominantDirection) {
  // The gap at (1,1): left of (2,1), right of (0,1), below (1,0), above (1,2).
  const DirCase cases[] = {
      {{-30, 30, 0}, {2, 1}, false, {-30, 0, 0}},   // tie goes horizontal: Left
      {{10, -40, 0}, {1, 0}, false, {0, -40, 0}},   // Down
      {{0, 0, 0}, {2, 1}, false, {0, 0, 0}},        // nothing
      {{50, 0, 0}, {0, 1}, true, {0, 0, 0}},        // Right with length 50: a slide
      {{49, 0, 0}, {0, 1}, false, {49, 0, 0}},      // follows the finger, no further
      {{-20, 45, 0}, {1, 2}, false, {0, 45, 0}},    // Up, along its axis only
      {{30, 10, 0}, {2, 1}, false, {0, 0, 0}},      // Right, but no gap there: stays
  };
  // Each case gets a board of its own, since a slide would move the gap that the other cases count
  // on.
  for (const auto& c : cases) {
    LocalBoard f;
    f.Build(kBoard);
    f.board->PlayGame();
    Tile* t = f.At(c.tile.x, c.tile.y);
    const engine::Vec3 home = GameValue::GetPos(c.tile, GameValue::MapInfos[0]);
    // The first report opens the press without a displacement and the second carries the drag, the
    // order in which TileInputTouch delivers them.
    t->Press(true, {}, {});
    t->Press(true, {}, c.drag);
    EXPECT_EQ(f.board->inputTileMoveInfo().size(), c.slides ? 1u : 0u) << c.drag.x << "," << c.drag.y;
    // A slide takes the tile to another cell, so only a tile that stayed is measured from its
    // home.
    if (!c.slides) {
      EXPECT_EQ(t->node()->localPosition, home + c.followOffset) << c.drag.x << "," << c.drag.y;
    }
  }
}

// A drag too short for a slide shifts the node but not the tile's cell, so the release has to
// bring the node back, and the tile counts as moving meanwhile. Five frames fall inside the
// six-frame return; eight are past it with two to spare.
TEST_F(TileTest, ReleaseReturnsAnUnmovedTile) {
  Build(kBoard);
  board->PlayGame();
  Tile* t = At(0, 1);
  t->Press(true, {}, {});
  t->Press(true, {}, {49, 0, 0});
  t->Press(false, {}, {});
  EXPECT_TRUE(t->isMoving());
  Step(5);
  EXPECT_TRUE(t->isMoving()) << "0.1 s is six frames";
  Step(3);
  EXPECT_FALSE(t->isMoving());
  EXPECT_EQ(t->node()->localPosition, GameValue::GetPos({0, 1}, GameValue::MapInfos[0]));
  EXPECT_TRUE(log.Contains("[debug] PressOn:False"));
  EXPECT_TRUE(log.Contains("[debug] PressOn:True, pos(49.00, 0.00)"));
}

// inputTileMoveInfo grows by one with each accepted slide, so its size tells whether a drag got
// through. isMoveTile is set by the slide and stays set until the release, which is what limits a
// press to one slide.
TEST_F(TileTest, OneSlidePerPress) {
  Build(kBoard);
  board->PlayGame();
  Tile* t = At(0, 1);
  t->Press(true, {}, {});
  t->Press(true, {}, {60, 0, 0});
  ASSERT_EQ(board->inputTileMoveInfo().size(), 1u);
  EXPECT_TRUE(t->isMoveTile());
  // Waiting here rules out a slide still in progress as the reason why the next drag is refused.
  SettleSlides();
  // Back towards the cell it came from, which is empty now: still ignored in this press.
  t->Press(true, {}, {-120, 0, 0});
  EXPECT_EQ(board->inputTileMoveInfo().size(), 1u);
  t->Press(false, {}, {});
  EXPECT_FALSE(t->isMoveTile());
  EXPECT_FALSE(t->isMoving()) << "the release after a slide does not move it";
  EXPECT_EQ(t->posInMap(), (IntVec2{1, 1}));
  t->Press(true, {}, {});
  t->Press(true, {}, {-60, 0, 0});
  EXPECT_EQ(board->inputTileMoveInfo().size(), 2u) << "a new press may slide again";
}

// The tiles tried here border the gap at (1, 1) on the side they are dragged to, so it is their
// kind or the board's mode that holds them back, not a lack of room.
TEST_F(TileTest, TilesThatNeverMove) {
  Build({"ud lr dr ud", "lr .. ul ud", "ud LR dl ud", "S> lr lr E<"});
  board->PlayGame();
  const engine::Vec3 holdHome = At(1, 2)->node()->localPosition;
  // A free tile would follow a drag of 30 and slide on the 80 used below. The fixed tile does
  // neither, and its release starts no return.
  At(1, 2)->Press(true, {}, {0, 30, 0});
  At(1, 2)->Press(false, {}, {});
  EXPECT_EQ(At(1, 2)->node()->localPosition, holdHome);
  EXPECT_FALSE(At(1, 2)->isMoving());
  At(1, 2)->Press(true, {}, {0, 80, 0});
  EXPECT_TRUE(board->inputTileMoveInfo().empty());

  // Hints are indexed by row, then column: this is the hint at (2, 1), right of the gap.
  Tile* hint = board->hints()[1][2];
  hint->Press(true, {}, {-80, 0, 0});
  hint->Press(false, {}, {});
  EXPECT_FALSE(hint->isMoving());
  EXPECT_TRUE(board->inputTileMoveInfo().empty());

  // During a swap even a free tile ignores a drag that would otherwise slide it.
  board->ShowSwap();
  At(2, 1)->Press(true, {}, {-80, 0, 0});
  At(2, 1)->Press(false, {}, {});
  EXPECT_FALSE(At(2, 1)->isMoving());
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
}

// For a side the tile has, GetToOutDirection gives its other side, so `ur` leads from Up to Right
// and back. For a side it lacks the answer is None.
TEST_F(TileTest, SideQueries) {
  Build({"ur lr dr ud", "lr .. ul ud", "ud lr dl ud", "S> lr lr E<"});
  Tile* t = At(0, 0);
  EXPECT_EQ(t->GetToOutDirection(Dir::Up), Dir::Right);
  EXPECT_EQ(t->GetToOutDirection(Dir::Right), Dir::Up);
  EXPECT_EQ(t->GetToOutDirection(Dir::Left), Dir::None);
  EXPECT_TRUE(t->IsHasDirection(Dir::Up));
  EXPECT_FALSE(t->IsHasDirection(Dir::Down));
}

// A tile template with the scene parts the markers, star and overlays need.
engine::Template RichTile() {
  // The body runs for each tile made from the template, so the parts it creates are that tile's
  // own children and nothing is shared between tiles.
  return engine::Template("Tile", [](engine::Node& n) {
    auto* tile = n.AddComponent<Tile>();
    TileFire* fire = &tile->m_fire;
    auto part = [&n](const char* name) { return n.scene()->CreateNode(name, &n); };
    tile->m_content = part("content");
    tile->m_goIcon = part("icon")->AddComponent<engine::UISprite>();
    tile->m_goHint = part("hint")->AddComponent<engine::UISprite>();
    tile->m_goStart = part("start");
    tile->m_goEnd = part("end");
    tile->m_goEndEffect = part("endEffect");
    fire->m_parentFire = part("fire");
    tile->m_goIconStar = part("star");
    tile->m_parentStar = tile->m_goIconStar;
    tile->m_templateStar = engine::Template("Star", [](engine::Node& s) {
      auto* ani = s.AddComponent<IconStarAni>();
      // Three parts, because the picture is split in three: part 0 shows the sprite ending in
      // `_01` and part 2 the one ending in `_03`.
      for (int i = 0; i < 3; ++i)
        ani->m_goIcon.push_back(s.scene()->CreateNode("part", &s)->AddComponent<engine::UISprite>());
    });
    // One overlay for each swap state. With none, the tile logs the error that
    // MisbuiltSceneIsLogged looks for.
    for (int i = 0; i < 6; ++i) tile->m_goSwapState.push_back(part("swap"));
    tile->m_goSwapA_SelectEnable = n.AddComponent<TweenController>();
  });
}

// The template and the channel's indexes are set before Build, which makes the tiles from them;
// index 1 shows up as `01` in the picture names. Markers turn counterclockwise from Right: 0 for
// Right, 90 for Up, 180 for Left. The place of the flames depends on the facing too.
TEST_F(TileTest, MarkersStarsAndPictures) {
  board->m_templateTile = RichTile();
  channel->setTileAtlasIdx(1);
  channel->setTileSpriteIdx(1);
  Build({"ud lr dr* ud", "lr .. ul ud", "ud lr dl ud", "S> lr lr E<"});
  Tile* end = At(3, 3);
  EXPECT_TRUE(end->m_goEnd->activeSelf());
  EXPECT_FALSE(end->m_goStart->activeSelf());
  EXPECT_EQ(end->m_goEnd->localEulerAngles.z, 180.f) << "end facing Left";
  EXPECT_EQ(end->m_fire.m_parentFire->localPosition, (engine::Vec3{30, -30, 0}));
  EXPECT_EQ(end->m_goIcon->spriteName, "tile01_end");
  Tile* start = At(0, 3);
  EXPECT_TRUE(start->m_goStart->activeSelf());
  EXPECT_EQ(start->m_goStart->localEulerAngles.z, 0.f);
  EXPECT_EQ(At(2, 0)->m_goIcon->spriteName, "tile01_road_dr");
  EXPECT_FALSE(At(1, 1)->m_goIcon->node()->activeSelf()) << "the empty tile shows no road";

  Tile* hint = board->hints()[0][2];
  EXPECT_TRUE(hint->m_goHint->node()->activeSelf());
  EXPECT_FALSE(hint->m_goIcon->node()->activeSelf());
  EXPECT_EQ(hint->m_goHint->spriteName, "hint_dr");
  EXPECT_EQ(hint->starIcon(), 0) << "hint tiles carry no star";

  Tile* star = At(2, 0);
  ASSERT_TRUE(star->iconStarAni());
  EXPECT_TRUE(star->m_goIconStar->activeSelf());
  // InitStar counts from 1 because 0 means no star: 2 gives starIdx 1 and the pictures numbered
  // 02.
  star->InitStar(2);
  EXPECT_EQ(star->iconStarAni()->starIdx(), 1);
  EXPECT_EQ(star->iconStarAni()->m_goIcon[0]->spriteName, "motion_fireman02_01");
  EXPECT_EQ(star->iconStarAni()->m_goIcon[2]->spriteName, "motion_fireman02_03");
  star->InitStar(0);
  EXPECT_FALSE(star->m_goIconStar->activeSelf());
  EXPECT_FALSE(star->isStar());

  // The same tile object re-used as an end tile facing Up: the turn does not accumulate.
  Build({"ud lr dr ud", "lr .. ul ud", "ud lr dl ud", "S> lr lr E^"});
  EXPECT_EQ(At(3, 3)->m_goEnd->localEulerAngles.z, 90.f);
  EXPECT_EQ(At(3, 3)->m_fire.m_parentFire->localPosition, (engine::Vec3{0, -60, 0}));
}

// The end tile's put-out: the flames and the building die at once; 2.5 s later the burning
// smoke stops and the put-out smoke and splash play. A second put-out starts the wait over.
TEST_F(TileTest, PutOutTimingAndEffects) {
  board->m_templateTile = engine::Template("Tile", [](engine::Node& n) {
    auto* tile = n.AddComponent<Tile>();
    TileFire* fire = &tile->m_fire;
    auto part = [&n](const char* name) { return n.scene()->CreateNode(name, &n); };
    // Flames and building share this template but get separate clocks, so each can be in a state
    // of its own after the put-out.
    auto clock = engine::Template("Ani", [](engine::Node& a) { a.AddComponent<AnimStateClock>(); });
    fire->m_parentFire = part("fire");
    fire->m_templateFireAni = clock;
    fire->m_parentFireBuilding = part("building");
    fire->m_templateFireBuildingAni = clock;
    fire->m_parentEndHelp = part("help");
    fire->m_templateHelp = engine::Template("Help", [](engine::Node& h) { h.AddComponent<IconHelp>(); });
    // Each effect sits on its own node, since the put-out smoke and the splash are switched on
    // while the burning smoke stops.
    auto effect = [&](const char* name) {
      auto* e = part(name)->AddComponent<EffectParticle>();
      e->m_templateEffect = engine::ParticleEffect::MakeTemplate(name);
      return e;
    };
    fire->m_goEffectFireSmokeFire = effect("fire_smoke_burning");
    fire->m_goEffectFireSmokeTurnOff = effect("fire_smoke_turnoff");
    fire->m_goEffectFireTurnOff = effect("fire_turnoff");
    for (int i = 0; i < 6; ++i) tile->m_goSwapState.push_back(part("swap"));
  });
  Build(kBoard);
  board->PlayGame();
  Tile* end = At(3, 3);
  ASSERT_TRUE(end->iconFire() && end->iconFireBuilding() && end->iconHelp());
  EffectParticle* burning = end->m_fire.m_goEffectFireSmokeFire;
  EffectParticle* smoke = end->m_fire.m_goEffectFireSmokeTurnOff;
  EffectParticle* splash = end->m_fire.m_goEffectFireTurnOff;
  // One empty list makes the whole `||` true, so this passes only if all three effects have
  // particles.
  ASSERT_FALSE(burning->particles().empty() || smoke->particles().empty() || splash->particles().empty());
  EXPECT_TRUE(burning->isPlayRequested());
  EXPECT_TRUE(end->iconHelp()->node()->activeSelf());
  EXPECT_FALSE(smoke->node()->activeSelf());
  EXPECT_FALSE(splash->node()->activeSelf());

  end->ShowFireTurnOff();
  EXPECT_EQ(end->iconFire()->currentState(), "Ani_fire_die");
  EXPECT_EQ(end->iconFireBuilding()->currentState(), "Ani_fire_building_00_die");
  EXPECT_FALSE(end->iconHelp()->node()->activeSelf());
  EXPECT_TRUE(end->isShowFireTurnOff());
  // These 60 frames are 1 s of the first wait. Without a restart it would end at frame 150, yet 60
  // + 148 = 208 frames pass with nothing changed. Three more make 151 frames, about 2.52 s, since
  // the second put-out.
  Step(60);
  end->ShowFireTurnOff();  // starts the 2.5 s over
  Step(148);
  EXPECT_TRUE(burning->isPlayRequested()) << "2.47 s after the last put-out";
  EXPECT_FALSE(smoke->node()->activeSelf());
  EXPECT_FALSE(splash->node()->activeSelf());
  Step(3);
  EXPECT_FALSE(burning->isPlayRequested());
  EXPECT_TRUE(smoke->node()->activeSelf() && smoke->isPlayRequested() && smoke->IsPlaying());
  EXPECT_TRUE(splash->node()->activeSelf() && splash->isPlayRequested() && splash->IsPlaying());
  EXPECT_FALSE(end->isShowFireTurnOff());
}

// The two picks follow different rules: the empty cell is refused as the first tile but accepted
// as the second, while a fixed tile is refused both times. The start is tried in the first pick
// and the end in the second, and both are refused.
TEST_F(TileTest, SwapOverlays) {
  board->m_templateTile = RichTile();
  Build({"ud lr dr ud", "lr .. ul ud", "ud LR dl ud", "S> lr lr E<"});
  // Gives the index of the active overlay, the highest one if several are on, or -1 if none is.
  auto shown = [](Tile* t) {
    int on = -1;
    for (size_t i = 0; i < t->m_goSwapState.size(); ++i)
      if (t->m_goSwapState[i]->activeSelf()) on = static_cast<int>(i);
    return on;
  };
  using S = Tile::SwapState;
  board->ShowSwap();
  EXPECT_EQ(At(0, 0)->swapState(), S::SwapA_SelectEnable);
  EXPECT_EQ(shown(At(0, 0)), 1);
  EXPECT_EQ(At(1, 1)->swapState(), S::SwapA_SelectDisable);
  EXPECT_EQ(At(1, 2)->swapState(), S::SwapA_SelectDisable);
  EXPECT_EQ(At(0, 3)->swapState(), S::SwapA_SelectDisable);
  At(1, 1)->OnClickedSwapA();
  At(1, 2)->OnClickedSwapA();
  EXPECT_EQ(board->swapState(), GameWaterPipe::SwapState::SelectA) << "taps on disabled tiles do nothing";
  At(0, 0)->OnClickedSwapA();
  EXPECT_EQ(board->swapState(), GameWaterPipe::SwapState::SelectB);
  EXPECT_EQ(At(0, 0)->swapState(), S::SwapB_SelectedA);
  EXPECT_EQ(At(1, 1)->swapState(), S::SwapB_SelectEnable);
  EXPECT_EQ(At(1, 2)->swapState(), S::SwapB_SelectDisable);
  EXPECT_EQ(At(3, 3)->swapState(), S::SwapB_SelectDisable);
  EXPECT_EQ(At(2, 2)->swapState(), S::SwapB_SelectEnable);
  // The second pick carries out the swap and ends the mode: the tile from (0, 0) lands in (1, 1),
  // and the gap moves to (0, 0).
  At(1, 1)->OnClickedShowB();
  EXPECT_EQ(board->swapState(), GameWaterPipe::SwapState::None);
  EXPECT_EQ(KeyAt(1, 1), 1) << "a free tile may be swapped into the empty cell";
  EXPECT_TRUE(At(0, 0)->isEmpty());
  // Overlay 0 belongs to the state outside a swap, so every tile must be back on it.
  for (auto& row : board->tiles())
    for (Tile* t : row) EXPECT_EQ(shown(t), 0);

  // The six states run from 0 to 5, so 7 is out of range: it is logged and leaves no overlay on.
  At(0, 0)->SetSwapState(true, 7);
  EXPECT_TRUE(log.Contains("[Tile] Invalid State:7"));
  EXPECT_EQ(shown(At(0, 0)), -1);
}

// The fixture's plain tiles have no overlays, hence 0 of 6. The error is only logged and the board
// still gets built.
TEST_F(TileTest, MisbuiltSceneIsLogged) {
  Build(kBoard);
  EXPECT_TRUE(log.Contains("[Tile] Error m_goSwapState.Length != (int)SwapState.Max(0/6)"));
}

}  // namespace
}  // namespace boardtest
