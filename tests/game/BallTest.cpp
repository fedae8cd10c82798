// The truck: legs of a route, stars picked up as it reaches their cells, the put-out sequence.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/AnimStateClock.h"
#include "rules/MapInfo.h"

namespace boardtest {
namespace {

using ST = BoardSound::SoundType;

// Tests run on a board whose truck takes 0.5 s for each cell, so the frame counts below follow
// from the route length at 60 frames a second.
class BallTest : public BoardTest {
 public:
  BallTest() {
    // Set before Build, where the truck is made. The picture is a child node, so a turn shows on
    // it while the truck's own node carries the position.
    board->m_templateBall = engine::Template("Truck", [](engine::Node& n) {
      auto* ball = n.AddComponent<Ball>();
      ball->MoveTime = 0.5f;
      ball->m_goPicture = n.scene()->CreateNode("picture", &n);
      ball->m_ani = ball->m_goPicture->AddComponent<AnimStateClock>();
    });
  }
  Ball* ball() const { return board->ball(); }
  // Traces the road and drives it, stepping until the truck is done; the frames it took.
  int Drive(int maxFrames = 1200) {
    // This check also traces the road and leaves the directions that EndGame then drives, so it
    // has to come first.
    EXPECT_TRUE(board->IsEnableMoveBall());
    board->EndGame();
    int frames = 0;
    while (!board->IsEndToMoveBall() && frames < maxFrames) {
      // Driving must hand over to putting out within one frame; a frame with both flags down fails
      // here.
      EXPECT_TRUE(ball()->isMoving() || ball()->isShowTurnOffFire());
      Step();
      ++frames;
    }
    return frames;
  }
};

// One route with the legs it must give. A leg of 0 cells only turns the truck towards the
// building.
struct LegCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::pair<Dir, int>> legs;  // direction, cells
  IntVec2 stopsAt;
};

TEST(BallLegsTest, RoutesDriveAsStraightLegs) {
  // Equal steps in a row merge into one leg, and the last step loses a cell because the truck
  // stops in front of the building. The third route traces as up, left, left, up, up, which gives
  // legs of 1, 2 and 1 cells and a stop at (1,1), below the end at (1,0).
  const LegCase cases[] = {
      {"two cells, then turn to face the building",
       {"S> lr dl ..", ".. .. E^ ..", ".. .. .. ..", ".. .. .. .."},
       {{Dir::Right, 2}, {Dir::Down, 0}},
       {2, 0}},
      {"end right beside the start", {"S> E< .. ..", ".. .. .. ..", ".. .. .. ..", ".. .. .. .."}, {{Dir::Right, 0}}, {0, 0}},
      {"up, left twice, up twice",
       {".. Ev .. ..", ".. ud .. ..", ".. ur lr dl", ".. .. .. S^"},
       {{Dir::Up, 1}, {Dir::Left, 2}, {Dir::Up, 1}},
       {1, 1}},
  };
  for (const auto& c : cases) {
    // A fresh board for each route also means a fresh sound recorder, so the count of one water
    // sound holds per case.
    LocalBoard f;
    f.board->m_templateBall = engine::Template("Truck", [](engine::Node& n) { n.AddComponent<Ball>()->MoveTime = 0.5f; });
    f.Build(c.rows);
    ASSERT_TRUE(f.board->IsEnableMoveBall()) << c.name;
    Ball* b = f.board->ball();
    f.board->EndGame();
    EXPECT_TRUE(b->isMoving() || b->isShowTurnOffFire()) << c.name;
    for (int i = 0; i < 600 && !f.board->IsEndToMoveBall(); ++i) f.Step();
    ASSERT_EQ(b->legs().size(), c.legs.size()) << c.name;
    for (size_t i = 0; i < c.legs.size(); ++i) {
      const auto& leg = b->legs()[i];
      EXPECT_EQ(leg.direction, c.legs[i].first) << c.name << " leg " << i;
      // Legs are straight, so one of the two differences is 0 and the sum is the length in cells.
      EXPECT_EQ(std::abs(leg.to.x - leg.from.x) + std::abs(leg.to.y - leg.from.y), c.legs[i].second)
          << c.name << " leg " << i;
      EXPECT_FLOAT_EQ(leg.duration, 0.5f * static_cast<float>(c.legs[i].second)) << c.name;
    }
    EXPECT_EQ(b->currPos(), c.stopsAt) << c.name;
    EXPECT_TRUE(f.board->IsEndToMoveBall()) << c.name;
    EXPECT_EQ(f.sound.Count(ST::WaterPush), 1) << c.name;
  }
}

TEST_F(BallTest, DriveTimeLookAndPutOut) {
  Build({"S> lr dl ..", ".. .. E^ ..", ".. .. .. ..", ".. .. .. .."});
  EXPECT_EQ(ball()->m_ani->currentState(), "Ani_firetrucks_idle");
  ASSERT_TRUE(board->IsEnableMoveBall());
  board->EndGame();
  EXPECT_EQ(ball()->m_goPicture->localEulerAngles.z, 0.f);
  // Two cells at 0.5 s take 60 frames: 59 stop just short of arrival, and the next two pass it.
  Step(59);
  EXPECT_TRUE(ball()->isMoving()) << "two cells take 1 s";
  EXPECT_NE(ball()->node()->localPosition, GameValue::GetPos({2, 0}, GameValue::MapInfos[0]));
  Step(2);
  EXPECT_FALSE(ball()->isMoving());
  EXPECT_TRUE(ball()->isShowTurnOffFire()) << "no frame with both flags clear";
  EXPECT_EQ(ball()->node()->localPosition, GameValue::GetPos({2, 0}, GameValue::MapInfos[0]));
  // The picture's angle is 0 for right and 270 for down; the leg of 0 cells made this turn without
  // moving the truck.
  EXPECT_EQ(ball()->m_goPicture->localEulerAngles.z, 270.f) << "faces the building below";
  EXPECT_EQ(ball()->m_ani->currentState(), "Ani_firetrucks_trans");
  ASSERT_EQ(sound.Count(ST::FireEngineMove), 1);
  EXPECT_EQ(sound.stopped.size(), 1u) << "the engine sound stops on arrival";
  Step(50);
  EXPECT_EQ(ball()->m_ani->currentState(), "Ani_firetrucks_water");
  EXPECT_EQ(sound.Count(ST::WaterPush), 1);
  // This brings the total to 209 frames, about 3.48 s, just before the end near 3.6 s. The next 8
  // frames reach 217, just past it.
  Step(98);  // 2.6 s of put-out from about 1.0 s
  EXPECT_TRUE(ball()->isShowTurnOffFire());
  Step(8);
  EXPECT_FALSE(ball()->isShowTurnOffFire());
  EXPECT_TRUE(board->IsEndToMoveBall());
  EXPECT_EQ(ball()->m_ani->currentState(), "Ani_firetrucks_water") << "keeps spraying";
  EXPECT_EQ(sound.stopped.size(), 2u);
}

TEST_F(BallTest, StarsOnTheRouteArePickedUpInOrder) {
  // Stars numbered in reading order: 1 at (2,0) off the route, 2 at (2,1) on it.
  Build({"S> dl dr* ..", ".. ur lr* dl", ".. .. .. ud", ".. .. .. E^"});
  ASSERT_EQ(At(2, 0)->starIcon(), 1);
  ASSERT_EQ(At(2, 1)->starIcon(), 2);
  // Put the third star on the first road tile after the start.
  board->session().Play(Move::Put({1, 1}, board->state().At({1, 1}).WithStar(3)), false);
  ASSERT_EQ(At(1, 1)->starIcon(), 3);
  ASSERT_TRUE(board->IsEnableMoveBall());
  board->EndGame();
  std::vector<int> values{board->starValue()};
  std::vector<IntVec2> truckAt;
  for (int i = 0; i < 600 && !board->IsEndToMoveBall(); ++i) {
    Step();
    if (board->starValue() != values.back()) {
      values.push_back(board->starValue());
      // The last entry of legs is the one being driven, so this records where that leg ends, not
      // where the truck is. The star at (2,1) is therefore paired with (3,1).
      truckAt.push_back(ball()->legs().back().to);
    }
  }
  // Star n adds the bit 1 << (n - 1): star 3 gives 4, then star 2 makes it 6. The order follows
  // the route, not the numbering.
  EXPECT_EQ(values, (std::vector<int>{0, 4, 6})) << "the nearer star first";
  // Each star counts while the leg that reaches its cell is driven.
  EXPECT_EQ(truckAt, (std::vector<IntVec2>{{1, 1}, {3, 1}}));
  EXPECT_TRUE(At(2, 0)->isStar()) << "a star off the route stays";
  EXPECT_FALSE(At(2, 1)->isStar());
  EXPECT_FALSE(At(1, 1)->isStar());
  EXPECT_EQ(sound.Count(ST::FireFighterGet), 2);
}

TEST_F(BallTest, EmptyRouteCountsAsArrived) {
  Build({"S> lr .. ..", ".. E^ .. ..", ".. .. .. ..", ".. .. .. .."});
  EXPECT_FALSE(board->IsEnableMoveBall());
  board->EndGame();
  EXPECT_TRUE(log.Contains("[Ball] Error MoveBallDirection is Empty"));
  EXPECT_FALSE(ball()->isMoving());
  // With no directions to drive, the truck still reports that it is done, so a caller waiting for
  // the end does not wait forever.
  EXPECT_TRUE(board->IsEndToMoveBall());
  ball()->SetDirection(Dir::None);
  EXPECT_TRUE(log.Contains("[Ball] Invalid Direction:-1"));
}

}  // namespace
}  // namespace boardtest
