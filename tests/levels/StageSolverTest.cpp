#include "levels/StageSolver.h"

#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "levels/StageGenerator.h"

using namespace firelane;
using levelstest::Board;
using engine::IntVec2;

namespace {

// Start right at (0,0) to an end at (3,2) entered from above; stars on the row-0 road pieces
// and on the ud piece, which stands one cell left of its place in the road.
const std::vector<std::string> OneSlide{
    "S> lr* lr* dl",
    ".. .. ud* ..",
    ".. .. .. E^",
    ".. .. .. ..",
};

TEST(StageSolver, OneSlideFromTheRoad) {
  const SolveResult r = StageSolver::Solve(Board(OneSlide));
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.parAnyRoad, 1);
  EXPECT_EQ(r.parThreeStars, 1);
  EXPECT_EQ(r.anyRoadStars, 3);
  ASSERT_EQ(r.threeStarSlides.size(), 1u);
  EXPECT_EQ(r.threeStarSlides[0], (SolveResult::Slide{{2, 1}, {3, 1}}));
}

TEST(StageSolver, CompleteQuizHasParZero) {
  auto b = Board(OneSlide);
  b.Exchange(b.Index({2, 1}), b.Index({3, 1}));
  const SolveResult r = StageSolver::Solve(b);
  EXPECT_EQ(r.parAnyRoad, 0);
  EXPECT_EQ(r.parThreeStars, 0);
  EXPECT_TRUE(r.threeStarSlides.empty());
}

TEST(StageSolver, ProvesNoSolutionWhenAHoldTileBlocks) {
  // The same board with a hold piece in the road's way: nothing can fix it.
  auto rows = OneSlide;
  rows[0] = "S> UD lr* dl";  // a hold ud piece right after the start
  rows[1] = ".. lr* ud* ..";
  const SolveResult r = StageSolver::Solve(Board(rows));
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.parAnyRoad, -1);
  EXPECT_EQ(r.parThreeStars, -1);
  EXPECT_TRUE(r.exhausted) << "a proof over every reachable position";
}

TEST(StageSolver, RoadWithoutEveryStarIsNotAThreeStarSolution) {
  // The star on the ur piece can never lie on the road, which has no turn of that shape: any
  // road is one slide away, three stars none.
  auto rows = OneSlide;
  rows[0] = "S> lr lr* dl";
  rows[1] = ".. ur* ud* ..";
  rows[2] = "DR DL .. E^";
  rows[3] = "UR UL .. ..";
  const SolveResult r = StageSolver::Solve(Board(rows));
  EXPECT_EQ(r.parAnyRoad, 1);
  EXPECT_LT(r.anyRoadStars, 3);
  EXPECT_EQ(r.parThreeStars, -1);
  EXPECT_TRUE(r.exhausted);
}

TEST(StageSolver, StopsAtItsBoundAndSaysHowFarItLooked) {
  auto b = Board(OneSlide);
  // Two slides further from the road: the ud piece one more cell left.
  b.Exchange(b.Index({2, 1}), b.Index({1, 1}));
  b.Exchange(b.Index({1, 1}), b.Index({0, 1}));
  SolverLimits shallow;
  shallow.maxDepth = 2;
  const SolveResult cut = StageSolver::Solve(b, shallow);
  EXPECT_EQ(cut.parThreeStars, -1);
  EXPECT_EQ(cut.depthSearched, 2);
  EXPECT_FALSE(cut.exhausted);
  SolverLimits few;
  few.maxStates = 3;
  const SolveResult small = StageSolver::Solve(b, few);
  EXPECT_EQ(small.parThreeStars, -1);
  EXPECT_FALSE(small.exhausted);
  EXPECT_EQ(StageSolver::Solve(b).parThreeStars, 3);
}

TEST(StageSolver, InvalidWithoutAStartTile) {
  auto rows = OneSlide;
  rows[0] = ".. lr* lr* dl";
  EXPECT_FALSE(StageSolver::Solve(Board(rows)).valid);
}

// Replays a solution with the board rules: every slide legal, no road complete before the
// last, and the last road through all three stars.
void ExpectPlayable(const BoardState& quiz, const SolveResult& r) {
  BoardState b = quiz;
  ASSERT_EQ(static_cast<int>(r.threeStarSlides.size()), r.parThreeStars);
  for (size_t i = 0; i < r.threeStarSlides.size(); ++i) {
    const auto [from, to] = r.threeStarSlides[i];
    bool legal = false;
    for (auto& m : BoardRules::LegalSlides(b)) legal |= (m.first == from && m.second == to);
    ASSERT_TRUE(legal) << "slide " << i;
    b.Exchange(b.Index(from), b.Index(to));
    if (i + 1 < r.threeStarSlides.size()) {
      EXPECT_FALSE(BoardRules::Status(b).solved) << "play would end after slide " << i;
    }
  }
  EXPECT_EQ(StageSolver::StarsOnRoad(b), GameValue::StarCount);
}

TEST(StageSolver, SolutionsOfGeneratedStagesReplayUnderTheRules) {
  StageGenerator gen(levelstest::Catalogue());
  StageRecipe recipe;
  recipe.size = 5;
  recipe.roadLength = 11;
  recipe.holdRoad = 2;
  recipe.holdDecoys = 2;
  recipe.empties = 2;
  recipe.minPar = 6;
  recipe.maxPar = 12;
  recipe.analysis.maxStates = 100'000;
  for (uint32_t seed : {1u, 77u, 4242u}) {
    auto stage = gen.Generate(recipe, seed, 300);
    ASSERT_TRUE(stage) << seed;
    ExpectPlayable(stage->quiz, stage->solve);
    EXPECT_LE(stage->solve.parAnyRoad, stage->solve.parThreeStars);
  }
}

}  // namespace
