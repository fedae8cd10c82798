// A stage played as a player plays it: drags through the UI camera complete the road, the
// truck drives it, picks up the stars on it and puts the fire out.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/TileInputTouch.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "rules/MapInfo.h"

namespace boardtest {
namespace {

using P = engine::TouchEvent::Phase;
using ST = BoardSound::SoundType;

// What the game screen does with the board: close play when it hears the road is complete.
class StageDriver : public engine::Component, public IGameWaterPipeParent {
 public:
  GameWaterPipe* board = nullptr;
  int fireTurnOffCalls = 0;
  int closedOnFrame = -1;
  int32_t solvedStars = -1;
  void OnSolved(const RoadStatus& road) override {
    closedOnFrame = engine::Time::frameCount;
    solvedStars = road.starValue;
    board->EndGame();
  }
  void ShowFireTurnOff() override { ++fireTurnOffCalls; }
};

class BoardScenarioTest : public BoardTest {
 public:
  BoardScenarioTest() {
    engine::UICamera::ClearQueue();
    camera = scene().CreateNode("Camera")->AddComponent<engine::UICamera>();
    camera->screenSize = {1080, 1920};
    camera->virtualHeight = 1920;
    root->localPosition = {-402, 402, 0};  // a 4x4 board centred on the screen
    board->m_templateTile = engine::Template("Tile", [](engine::Node& n) {
      auto* tile = n.AddComponent<Tile>();
      tile->m_goCollider = n.AddComponent<engine::UICollider>();
      tile->m_goCollider->size = {268, 268};
      n.AddComponent<TileInputTouch>();
    });
    board->m_templateBall = engine::Template("Truck", [](engine::Node& n) { n.AddComponent<Ball>()->MoveTime = 0.3f; });
    driver = root->AddComponent<StageDriver>();
    driver->board = board;
  }
  engine::Vec2 ScreenOf(IntVec2 cell) const {
    return camera->WorldToScreenPoint(root->TransformPoint(GameValue::GetPos(cell, board->mapInfo())));
  }
  // A finger drag from the cell's centre, 20 px per frame, then lifted.
  void DragTile(IntVec2 cell, Dir d, float pixels, bool lift = true, bool mouse = false) {
    const engine::Vec2 start = ScreenOf(cell);
    const engine::Vec2 step{static_cast<float>(GameValue::Diff(d).x) * 20.f, static_cast<float>(GameValue::Diff(d).y) * 20.f};
    engine::UICamera::QueueEvent({P::Down, 0, start, 0, mouse});
    Step();
    engine::Vec2 at = start;
    for (float moved = 0; moved < pixels; moved += 20) {
      at += step;
      engine::UICamera::QueueEvent({P::Move, 0, at, 0, mouse});
      Step();
    }
    if (!lift) return;
    engine::UICamera::QueueEvent({P::Up, 0, at, 0, mouse});
    Step();
  }
  engine::UICamera* camera = nullptr;
  StageDriver* driver = nullptr;
};

TEST_F(BoardScenarioTest, CompleteTheRoadByTouchAndWatchTheTruck) {
  // Stars 1 at (1,0) and 2 at (1,1) end up on the road; star 3 at (0,3) stays off it.
  const std::vector<std::string> quiz = {"S> lr* dl ..", ".. ud* ur ..", ".. .. .. E<", "lr* ud dr ul"};
  const std::vector<std::string> answer = {"S> lr* dl ..", ".. .. ud* ..", ".. .. ur E<", "lr* ud dr ul"};
  board->Init(GameValue::MapInfos[0], channel, Layout(quiz, answer), driver);
  board->PlayGame();
  Step();
  EXPECT_TRUE(board->isPlaying());

  // A short mouse drag only nudges the tile towards the gap, and it springs back.
  DragTile({2, 1}, Dir::Down, 40, false, true);
  const engine::Vec3 home = GameValue::GetPos({2, 1}, board->mapInfo());
  EXPECT_EQ(At(2, 1)->node()->localPosition, (home + engine::Vec3{0, -40, 0}));
  engine::UICamera::QueueEvent({P::Up, 0, ScreenOf({2, 1}), 0, true});
  Step();
  EXPECT_TRUE(board->inputTileMoveInfo().empty());
  Step(10);
  EXPECT_EQ(At(2, 1)->node()->localPosition, GameValue::GetPos({2, 1}, board->mapInfo()));

  DragTile({2, 1}, Dir::Down, 100);
  ASSERT_EQ(board->inputTileMoveInfo().size(), 1u);
  EXPECT_EQ(KeyAt(2, 2), 4);
  Step(15);
  EXPECT_TRUE(board->isPlaying()) << "the road is still broken";
  DragTile({1, 1}, Dir::Right, 100);
  ASSERT_EQ(board->inputTileMoveInfo().size(), 2u);
  EXPECT_EQ(At(2, 1)->starIcon(), 2) << "the star travels with its tile";
  EXPECT_EQ(sound.Count(ST::TileMove), 2);

  std::vector<int> starValues{board->starValue()};
  for (int i = 0; i < 600 && (board->isPlaying() || !board->IsEndToMoveBall()); ++i) {
    Step();
    if (board->starValue() != starValues.back()) starValues.push_back(board->starValue());
  }
  ASSERT_FALSE(board->isPlaying());
  EXPECT_EQ(board->moveBallDirection(), (std::vector<Dir>{Dir::Right, Dir::Right, Dir::Down, Dir::Down, Dir::Right}));
  const auto& legs = board->ball()->legs();
  ASSERT_EQ(legs.size(), 3u);
  EXPECT_EQ(legs[0].direction, Dir::Right);
  EXPECT_EQ(legs[0].to, (IntVec2{2, 0}));
  EXPECT_EQ(legs[1].direction, Dir::Down);
  EXPECT_EQ(legs[1].to, (IntVec2{2, 2}));
  EXPECT_EQ(legs[2].direction, Dir::Right);
  EXPECT_EQ(legs[2].from, legs[2].to) << "the last leg only turns to the building";
  EXPECT_EQ(starValues, (std::vector<int>{0, 1, 3})) << "star 1 first, then star 2";
  EXPECT_EQ(driver->solvedStars, 3) << "the score came with the road, before the truck drove";
  EXPECT_EQ(board->starValue(), 3);
  EXPECT_TRUE(At(0, 3)->isStar());
  EXPECT_EQ(sound.Count(ST::FireFighterGet), 2);
  EXPECT_EQ(driver->fireTurnOffCalls, 1);
  EXPECT_TRUE(board->IsEndToMoveBall());
  EXPECT_FALSE(board->ball()->isShowTurnOffFire());

  // Play is closed: further drags move nothing.
  DragTile({0, 3}, Dir::Up, 100);
  EXPECT_EQ(board->inputTileMoveInfo().size(), 2u);
}

}  // namespace
}  // namespace boardtest
