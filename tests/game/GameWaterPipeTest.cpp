// The board's rules and scene half on headless boards: slides, undo, trace, stars, building.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "effects/EffectParticle.h"
#include "common/Const.h"
#include "platform/core/Scene.h"
#include "rules/MapInfo.h"

namespace boardtest {
namespace {

using ST = BoardSound::SoundType;

// The single gap is at (1,1), with x counting columns and y counting rows from the top left. Only
// its four neighbours can slide. In the key checks below, ud is 1, lr is 2, dr is 6 and E< is 33.
const std::vector<std::string> kGap11 = {"ud lr dr ud", "lr .. ul ud", "ud lr dl ud", "S> lr lr E<"};

struct SlideCase {
  const char* name;
  std::vector<std::string> rows;
  IntVec2 tile;
  // Rows count downwards but drags have y up, so a drag of +60 in y from (1,2) asks for (1,1).
  engine::Vec3 drag;  // board units, y up
  bool moves;
};

TEST(GameWaterPipeSlideTest, SlideRequests) {
  // The same board with the tile below the gap held, so nothing but the hold can refuse that
  // slide.
  const std::vector<std::string> holdBelow = {"ud lr dr ud", "lr .. ul ud", "ud LR dl ud", "S> lr lr E<"};
  // For the diagonal drag of (-20, 70) the vertical part wins and leads into the gap; taking the
  // horizontal part would ask for the occupied cell (0,2) and be refused.
  const SlideCase cases[] = {
      {"tile below the gap, up", kGap11, {1, 2}, {0, 60, 0}, true},
      {"tile left of the gap, right", kGap11, {0, 1}, {55, 0, 0}, true},
      {"exactly the move range", kGap11, {1, 0}, {0, -50, 0}, true},
      {"just short of the range", kGap11, {1, 0}, {0, -49, 0}, false},
      {"into an occupied cell", kGap11, {0, 0}, {60, 0, 0}, false},
      {"off the board", kGap11, {0, 0}, {-60, 0, 0}, false},
      {"hold tile below the gap", holdBelow, {1, 2}, {0, 60, 0}, false},
      {"start tile", {"ud lr dr ud", "lr lr ul ud", "ud lr dl ud", "S> .. lr E<"}, {0, 3}, {60, 0, 0}, false},
      {"diagonal picks the larger axis", kGap11, {1, 2}, {-20, 70, 0}, true},
  };
  for (const auto& c : cases) {
    LocalBoard f;
    f.Build(c.rows);
    f.board->PlayGame();
    // The tile and its key are taken before the drag, because afterwards this cell belongs to
    // another tile.
    Tile* t = f.At(c.tile.x, c.tile.y);
    const int key = t->csvTileInfo()->key();
    // A press without any drag comes first, and the drag then arrives as a second call of the same
    // press, as from a moving finger.
    t->Press(true, {}, {});
    t->Press(true, {}, c.drag);
    EXPECT_EQ(f.board->inputTileMoveInfo().size(), c.moves ? 1u : 0u) << c.name;
    EXPECT_EQ(f.sound.Count(ST::TileMove), c.moves ? 1 : 0) << c.name;
    if (c.moves) {
      const IntVec2 to = f.board->inputTileMoveInfo()[0].to;
      EXPECT_EQ(f.board->inputTileMoveInfo()[0].from, c.tile) << c.name;
      EXPECT_EQ(f.KeyAt(to.x, to.y), key) << c.name;
      EXPECT_EQ(t->posInMap(), to) << c.name;
      // The slide exchanges the two tiles, so the cell left behind holds the empty tile rather
      // than nothing.
      EXPECT_TRUE(f.At(c.tile.x, c.tile.y)->isEmpty()) << c.name;
    } else {
      EXPECT_EQ(f.At(c.tile.x, c.tile.y), t) << c.name;
    }
  }
}

class GameWaterPipeTest : public BoardTest {};

TEST_F(GameWaterPipeTest, SlideNeedsPlay) {
  Build(kGap11);
  Tile* t = At(1, 2);
  t->Press(true, {}, {0, 80, 0});
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  board->PlayGame();
  // The drag refused before play does not block this one: the same call now slides the tile.
  t->Press(true, {}, {0, 80, 0});
  ASSERT_EQ(board->inputTileMoveInfo().size(), 1u);
  EXPECT_EQ(board->inputTileMoveInfo()[0].to, (IntVec2{1, 1}));
}

TEST_F(GameWaterPipeTest, MoveTileRefusalsChangeNothing) {
  Build(kGap11);
  // The three refusals are a target off the board, an occupied target without the swap flag, and a
  // source off the board, which the swap flag does not excuse.
  EXPECT_FALSE(board->MoveTile({0, 0}, {-1, 0}, 0.2f, false, false));
  EXPECT_FALSE(board->MoveTile({0, 0}, {1, 0}, 0.2f, false, false));
  EXPECT_FALSE(board->MoveTile({4, 0}, {1, 1}, 0.2f, false, true));
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  EXPECT_EQ(KeyAt(0, 0), 1);
  EXPECT_EQ(KeyAt(1, 0), 2);
  EXPECT_FALSE(board->isWaitMoveTile());
  // A held tile never moves, not even on request; adjacency is the caller's check.
  EXPECT_FALSE(board->MoveTile({3, 3}, {1, 1}, 0.2f, false, false));
  EXPECT_FALSE(board->MoveTile({3, 3}, {0, 0}, 0.2f, false, true)) << "nor by a swap";
  EXPECT_EQ(KeyAt(3, 3), 33);
  // A diagonal move into the gap is accepted, and without PlayGame: MoveTile checks neither
  // adjacency nor play, while a drag needs play to be open.
  EXPECT_TRUE(board->MoveTile({0, 0}, {1, 1}, 0.2f, false, false));
  EXPECT_EQ(KeyAt(1, 1), 1);
}

TEST_F(GameWaterPipeTest, UndoRestoresSlidesAndSwaps) {
  Build(kGap11);
  board->PlayGame();
  ASSERT_TRUE(board->MoveTile({1, 2}, {1, 1}, 0.2f, false, false));
  // The first move left its gap at (1,2), so this one fills it. No frame has passed in between:
  // the cells change at once and only the picture slides later.
  ASSERT_TRUE(board->MoveTile({2, 2}, {1, 2}, 0.2f, false, false));
  EXPECT_EQ(board->inputTileMoveInfo().size(), 2u);
  // History is taken back last move first. The reverse order would try to put tiles into cells
  // that are still occupied.
  board->Undo();
  board->Undo();
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(At(x, y)->posInMap(), (IntVec2{x, y}));
      // The expected keys are read from the same rows the board was built from, so every cell is
      // compared with the starting stage.
      EXPECT_EQ(KeyAt(x, y), testsupport::BoardKeys(kGap11)[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    }
  EXPECT_EQ(sound.Count(ST::TileMove), 2);
  board->Undo();
  EXPECT_EQ(sound.Count(ST::TileMove), 2) << "an empty history plays nothing";

  // A swap's first cell is not empty; undo still takes it back.
  board->ShowSwap();
  // Choosing a swap takes ShowSwap, then the first cell, then the second. Here key 1 at (0,0) and
  // key 6 at (2,0) change places.
  board->SelectSwapA({0, 0});
  board->SelectSwapB({2, 0});
  EXPECT_EQ(KeyAt(0, 0), 6);
  EXPECT_EQ(KeyAt(2, 0), 1);
  board->SelectSwapB({1, 0});  // no longer choosing: ignored
  // The whole swap is one entry in the history, so a single Undo returns both tiles.
  ASSERT_EQ(board->inputTileMoveInfo().size(), 1u);
  board->Undo();
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  EXPECT_EQ(KeyAt(0, 0), 1);
  EXPECT_EQ(KeyAt(2, 0), 6);
  EXPECT_EQ(At(0, 0)->posInMap(), (IntVec2{0, 0}));
}

TEST_F(GameWaterPipeTest, TraceWaitsForTheSlide) {
  // One slide joins the road: the tile at (1,1) moves down into the gap at (1,2).
  Build({"S> dl .. ..", "ud ud .. ..", "ud .. .. ..", "ud E^ .. .."});
  EXPECT_FALSE(board->IsEnableMoveBall());
  // A trace that fails leaves no partial route, even though the first cells after the start do
  // join.
  EXPECT_TRUE(board->moveBallDirection().empty());
  ASSERT_TRUE(board->MoveTile({1, 1}, {1, 2}, 0.2f, false, false));
  // The gap is now at (1,1), and the straight tile from (0,1) completes the column. Its zero
  // duration must not end the wait for the first slide.
  ASSERT_TRUE(board->MoveTile({0, 1}, {1, 1}, 0.0f, false, true));  // instant swap, the road is whole
  EXPECT_TRUE(board->isWaitMoveTile());
  EXPECT_FALSE(board->IsEnableMoveBall()) << "the first slide still runs";
  int frames = 0;
  while (!board->IsEnableMoveBall() && frames < 60) {
    EXPECT_TRUE(board->isWaitMoveTile());
    Step();
    ++frames;
  }
  EXPECT_FALSE(board->isWaitMoveTile());
  // At 0.2 s a slide takes 12 frames, plus about one for its end to be noticed.
  EXPECT_NEAR(frames, 13, 2) << "0.2 s of slide at 60 frames a second";
  EXPECT_EQ(board->moveBallDirection(), (std::vector<Dir>{Dir::Right, Dir::Down, Dir::Down, Dir::Down}));
}

TEST_F(GameWaterPipeTest, StarsAreNumberedInReadingOrder) {
  Build({"ud lr dr* ud", "lr* .. ul ud", "ud lr dl ud", "S> lr lr E<*"});
  EXPECT_EQ(At(2, 0)->starIcon(), 1);
  EXPECT_EQ(At(0, 1)->starIcon(), 2);
  EXPECT_EQ(At(3, 3)->starIcon(), 3);
  EXPECT_EQ(At(1, 0)->starIcon(), 0);
  // AddStar counts from 0 while starIcon counts from 1 and uses 0 for no star, so index 0 is star
  // 1 and index 2 is star 3.
  board->AddStar(0, {2, 0});
  board->AddStar(2, {3, 3});
  // Each index sets one bit: 1 for index 0 and 4 for index 2 make 5.
  EXPECT_EQ(board->starValue(), 5);
  board->AddStar(0, {2, 0});
  // The bit is already set, so the value stays 5 where adding would give 6. The pickup sound still
  // plays, which is why three are counted below.
  EXPECT_EQ(board->starValue(), 5);
  EXPECT_EQ(sound.Count(ST::FireFighterGet), 3);
  board->AddStar(3, {0, 0});
  EXPECT_EQ(board->starValue(), 5);
  EXPECT_TRUE(log.Contains("[GameWaterPipe] AddStar Invalid idx:3"));
}

TEST_F(GameWaterPipeTest, BuildingWithoutLayoutGivesEmptyCells) {
  Build(kGap11);
  const IntVec2 truckAt = board->ball()->currPos();
  // A board that already has 4x4 tiles refuses another size and keeps its stage, so the key at
  // (0,0) is still there.
  board->Init(GameValue::MapInfos[4], channel, nullptr, nullptr);
  EXPECT_TRUE(log.Contains("[GameWaterPipe] Init size 8x8 on a 4x4 board"));
  EXPECT_EQ(board->mapInfo().countX, 4) << "a board is made for one size";
  EXPECT_EQ(KeyAt(0, 0), 1);
  // With the right size but no layout the cells are cleared: all 16 hold key 100, the empty tile.
  board->Init(GameValue::MapInfos[0], channel, nullptr, nullptr);
  EXPECT_EQ(board->GetTileKeys(), (std::map<int, int>{{100, 16}}));
  LocalBoard f;
  f.board->Init(GameValue::MapInfos[4], channel, nullptr, nullptr);
  ASSERT_EQ(f.board->tiles().size(), 8u);
  EXPECT_EQ(f.board->GetTileKeys(), (std::map<int, int>{{100, 64}}));
  EXPECT_FALSE(f.board->isLoadMap());
  EXPECT_FALSE(f.board->IsEnableMoveBall());
  EXPECT_EQ(board->ball()->currPos(), truckAt) << "no layout leaves the truck where it was";
}

TEST_F(GameWaterPipeTest, RebuildClearsThePlay) {
  Build(kGap11);
  board->PlayGame();
  // This slide is still running when the board is built again, so the second Build has to stop its
  // wait as well as clear the history.
  ASSERT_TRUE(board->MoveTile({1, 2}, {1, 1}, 0.2f, false, false));
  board->AddStar(1, {0, 0});
  board->ShowHint();
  board->ShowSwap();
  board->SelectSwapA({0, 0});
  ASSERT_TRUE(board->isShowHint());
  Build(kGap11);
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  EXPECT_EQ(board->starValue(), 0);
  EXPECT_FALSE(board->isShowHint());
  EXPECT_EQ(board->swapState(), GameWaterPipe::SwapState::None);
  // The cell (-1,-1) stands for no selection.
  EXPECT_EQ(board->swapSelectedPos(), (IntVec2{-1, -1}));
  EXPECT_FALSE(board->isWaitMoveTile());
  EXPECT_TRUE(board->isPlaying()) << "building keeps the play flag";
  for (auto& row : board->tiles())
    for (Tile* t : row) {
      EXPECT_EQ(t->swapState(), Tile::SwapState::SwapNone);
      EXPECT_FALSE(t->isSwap());
    }
  // Thirty frames are more than twice the length of the old slide, enough for anything left of it
  // to show.
  Step(30);
  EXPECT_FALSE(board->isWaitMoveTile()) << "the old slide-wait was stopped";
}

TEST_F(GameWaterPipeTest, ObjectsAreMadeOnceAndEffectsTakeTurns) {
  engine::Node* depth = scene().CreateNode("EffectDepth", root);
  board->m_goEffectDepth = depth;
  // Set before the first Build, where the three star effects are made along with the tiles.
  board->m_templateEffectAddStar = engine::Template("AddStar", [](engine::Node& n) { n.AddComponent<EffectParticle>(); });
  Build(kGap11);
  // The argument true makes the search include objects that are not active.
  EXPECT_EQ(scene().FindComponents<Tile>(true).size(), 32u) << "16 tiles and 16 hint tiles";
  EXPECT_EQ(scene().FindComponents<Ball>(true).size(), 1u);
  ASSERT_EQ(board->effectAddStar().size(), 3u);
  for (auto* e : board->effectAddStar()) EXPECT_EQ(e->renderTarget(), depth);
  Build({"ud lr dr ud", "lr lr ul ud", "ud .. dl ud", "S> lr lr E<"});
  EXPECT_EQ(scene().FindComponents<Tile>(true).size(), 32u);
  EXPECT_EQ(scene().FindComponents<EffectParticle>(true).size(), 3u);

  std::vector<int> used;
  for (int i = 0; i < 4; ++i) {
    // The index is read before AddStar moves it on, so it names the effect about to play. Four
    // pickups over three effects use 0, 1, 2 and then 0 again.
    used.push_back(board->effectAddStarIdx());
    board->AddStar(i % 3, {i, 1});
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  // Effect 0 played first at (0,1) and was reused by the fourth pickup, so it now stands at (3,1).
  EXPECT_EQ(board->effectAddStar()[0]->node()->localPosition, GameValue::GetPos({3, 1}, GameValue::MapInfos[0]));
  EXPECT_TRUE(board->effectAddStar()[2]->node()->activeSelf());
  Build(kGap11);
  EXPECT_EQ(board->effectAddStarIdx(), 0);
  for (auto* e : board->effectAddStar()) EXPECT_FALSE(e->node()->activeSelf());
}

TEST_F(GameWaterPipeTest, MapToolOperationsOutsideTheMapTool) {
  Build(kGap11);
  board->SetTile({0, 0}, cat.Get(2));
  EXPECT_TRUE(log.Contains("[GameWaterPipe] SetTile is for MapTool!"));
  EXPECT_EQ(KeyAt(0, 0), 1);
  EXPECT_EQ(board->GetTileKeys()[100], 1);
  // Five lr tiles are what the rows hold; had the call placed key 2 at (0,0), there would be six.
  EXPECT_EQ(board->GetTileKeys()[2], 5);
}

// Inside the map tool: tiles are set directly, the start is found on request, the truck stays
// hidden and an undo slides back at the editor's speed.
TEST_F(GameWaterPipeTest, InTheMapTool) {
  const auto slideFrames = [&](bool mapTool) {
    LocalBoard f;
    {
      // The braces end the build scope before the board is built, so the Const node with its flag
      // is already in the scene by then.
      engine::Scene::BuildScope build(f.scene());
      f.scene().CreateNode("Const")->AddComponent<Const>()->isMapTool = mapTool;
    }
    f.Build(kGap11);
    f.board->PlayGame();
    EXPECT_EQ(f.board->ball()->node()->activeSelf(), !mapTool) << "map tool " << mapTool;
    EXPECT_TRUE(f.board->MoveTile({1, 2}, {1, 1}, 0.2f, false, false));
    // The forward slide takes 0.2 s in both modes, so it is finished first and only the undo is
    // counted.
    f.SettleSlides();
    f.board->Undo();
    int frames = 0;
    while (f.board->isWaitMoveTile() && frames < 60) f.Step(), ++frames;
    EXPECT_EQ(f.KeyAt(1, 2), 2) << "undone";
    return frames;
  };
  EXPECT_NEAR(slideFrames(true), 7, 1) << "0.1 s at 60 frames a second";
  EXPECT_NEAR(slideFrames(false), 13, 1) << "0.2 s in play";

  {
    engine::Scene::BuildScope build(scene());
    scene().CreateNode("Const")->AddComponent<Const>()->isMapTool = true;
  }
  // Without a layout the board starts as 16 empty cells, ready for tiles to be set one by one.
  board->Init(GameValue::MapInfos[0], channel, nullptr, nullptr);
  board->SetTile({0, 1}, cat.Get(24));  // start, leaving right
  board->SetTile({1, 1}, cat.Get(2));
  board->SetTile({2, 1}, cat.Get(33));  // end, its road leaving on the left
  board->SetTile({3, 3}, cat.Get(21));  // a second start, later in row order
  EXPECT_FALSE(log.Contains("SetTile is for MapTool"));
  EXPECT_EQ(KeyAt(1, 1), 2);
  EXPECT_EQ(At(1, 1)->posInMap(), (IntVec2{1, 1}));
  EXPECT_FALSE(board->IsEnableMoveBall()) << "no start is known before it is looked for";
  board->InitStartForMapTool();
  // The first start in row order is taken, (0,1), and the second one at (3,3) is passed over.
  EXPECT_EQ(board->startPos(), (IntVec2{0, 1}));
  EXPECT_TRUE(board->IsEnableMoveBall());
  EXPECT_EQ(board->moveBallDirection(), (std::vector<Dir>{Dir::Right, Dir::Right}));
  // Key 1 is the vertical tile, which does not open to the left, so the road breaks right after
  // the start.
  board->SetTile({1, 1}, cat.Get(1));
  EXPECT_FALSE(board->IsEnableMoveBall()) << "the road is traced from the tiles as set";
}

TEST_F(GameWaterPipeTest, AStageWithAKeyTheCatalogueLacksIsRefusedWhole) {
  auto layout = Layout(kGap11);
  (*layout)[0].colQuiz()[0] = 999;
  board->Init(GameValue::MapInfos[0], channel, layout, nullptr);
  EXPECT_TRUE(log.Contains("[GameWaterPipe] InitMap unknown tile key 999 at (0,0)"));
  EXPECT_TRUE(board->isLayoutRefused());
  EXPECT_FALSE(board->isLoadMap());
  // One unknown key is enough to leave all 16 cells empty; the fifteen known tiles are not placed
  // either.
  EXPECT_EQ(board->GetTileKeys(), (std::map<int, int>{{100, 16}}));
  Build(kGap11);
  EXPECT_FALSE(board->isLayoutRefused()) << "the next stage is read afresh";
}

}  // namespace
}  // namespace boardtest
