/*
 * Tests the search that measures a stage: its shortest clears, first moves, traps and the distance
 * to the answer's road. A small board with results worked out by hand covers single measures and
 * the limits. Generated boards of size 4 are measured by StageAnalysis and again by Reference,
 * which keeps whole boards in maps, and the two must agree. Reference works in its constructor:
 * forwards from the quiz, backwards from the best clears, then counting from both results.
 */
#include "levels/StageAnalysis.h"

#include <gtest/gtest.h>

#include <map>

#include "LevelsFixture.h"
#include "levels/StageGenerator.h"

using namespace firelane;
using levelstest::Board;
using engine::IntVec2;

namespace {

// Start right at (0,0), the road along row 0 and down column 3 to the end at (3,2). The ud star
// at (2,1) completes it by one slide right. The empty cell (1,2) is walled in by hold tiles and
// the lr piece at (3,3) by a hold tile and the end tile.
const std::vector<std::string> Walled{
    "S> lr* lr* dl",
    "UD UD ud* ..",
    "DR .. UD E^",
    "UD UD UD lr",
};

TEST(StageAnalysis, CountsWalledInCellsStuckTilesAndFirstMoves) {
  const StageMeasures m = StageAnalysis::Measure(Board(Walled), nullptr, {});
  ASSERT_TRUE(m.valid);
  EXPECT_TRUE(m.exhausted);
  EXPECT_EQ(m.par, 1);
  EXPECT_EQ(m.parThreeStars, 1);
  EXPECT_EQ(m.emptyCells, 2);
  EXPECT_EQ(m.unreachedEmpties, 1);
  EXPECT_EQ(m.movableTiles, 5);
  EXPECT_EQ(m.frozenTiles, 1);
  EXPECT_EQ(m.firstMoves, 2) << "the dl piece down and the ud piece right";
  EXPECT_EQ(m.goodFirstMoves, 1);
  // Only positions at a depth below par count, and with par 1 that is the quiz alone.
  EXPECT_EQ(m.positionsWithinPar, 1u);
  EXPECT_FALSE(m.starsMatter());
}

TEST(StageAnalysis, InvalidBoardsAndLimits) {
  auto rows = Walled;
  rows[0] = ".. lr* lr* dl";
  EXPECT_FALSE(StageAnalysis::Measure(Board(rows), nullptr, {}).valid);

  AnalysisLimits few;
  few.maxStates = 2;
  const StageMeasures cut = StageAnalysis::Measure(Board(Walled), nullptr, few);
  EXPECT_FALSE(cut.exhausted);
  int layers = 0;
  // Returning true stops the search. The callback runs for depths 0, 1 and 2, hence 3 calls for a
  // depthSearched of 2.
  const StageMeasures stopped = StageAnalysis::Measure(Board(Walled), nullptr, {}, [&](const StageMeasures& m) {
    ++layers;
    return m.depthSearched >= 2;
  });
  EXPECT_EQ(stopped.depthSearched, 2);
  EXPECT_EQ(layers, 3) << "asked after each complete layer, the quiz's own included";
  EXPECT_FALSE(stopped.exhausted);
  EXPECT_LT(stopped.reachable, StageAnalysis::Measure(Board(Walled), nullptr, {}).reachable);
}

// A plain breadth-first search over whole boards, sharing nothing with the analysis but the
// board rules: distances from the quiz, distances to a three-star clear, and what follows.
struct Reference {
  struct Info {
    int depth = -1;
    int stars = -1;  // stars on a complete road, -1 when broken
    int toGoal = -1;
  };
  std::map<std::string, Info> info;
  std::map<std::string, BoardState> boards;
  // The pars and hint stay -1 until found. The search meets depths in rising order, so the first
  // match is the smallest.
  int par = -1, par3 = -1, hint = -1, first = 0, goodFirst = 0, traps = 0;
  std::map<std::vector<GameValue::Direction>, std::pair<int, BoardState>> threeStarRoads;  // road -> fewest slides, a clear
  size_t withinPar = 0;

  // Names a position by its tile keys in reading order, with a mark for a star. The star's number
  // is left out, so boards that differ only in which star is where count as one.
  static std::string Text(const BoardState& b) {
    std::string s;
    for (int y = 0; y < b.size(); ++y)
      for (int x = 0; x < b.size(); ++x) s += std::to_string(b.At({x, y}).key) + (b.At({x, y}).isStar() ? "*," : ",");
    return s;
  }
  // A slide swaps a tile with an empty cell and sliding back swaps them again, so the same list
  // also gives the positions a board can be reached from.
  static std::vector<BoardState> Next(const BoardState& b) {
    std::vector<BoardState> out;
    for (auto [from, to] : BoardRules::LegalSlides(b)) {
      BoardState n = b;
      n.Exchange(n.Index(from), n.Index(to));
      out.push_back(n);
    }
    return out;
  }

  Reference(const BoardState& quiz, const BoardState& answer, int maxDepth) {
    const std::vector<GameValue::Direction> hintRoute = BoardRules::Status(answer).Route();
    std::vector<std::string> layer{Text(quiz)};
    info[layer[0]] = {0, StageSolver::StarsOnRoad(quiz)};
    boards[layer[0]] = quiz;
    for (int d = 0; d < maxDepth && !layer.empty(); ++d) {
      std::vector<std::string> next;
      for (auto& k : layer) {
        // Play ends on a complete road, so such a position is recorded but not searched further.
        if (info[k].stars >= 0) continue;
        for (auto& n : Next(boards[k])) {
          const std::string t = Text(n);
          if (info.count(t)) continue;
          const int stars = StageSolver::StarsOnRoad(n);
          info[t] = {d + 1, stars};
          boards[t] = n;
          next.push_back(t);
          if (stars >= 0 && par < 0) par = d + 1;
          if (stars == 3 && par3 < 0) par3 = d + 1;
          if (const auto route = BoardRules::Status(n).Route(); stars == 3 && !route.empty()) {
            if (hint < 0 && route == hintRoute) hint = d + 1;
            // insert keeps an entry already there, and depths only rise, so each road keeps its
            // fewest slides.
            threeStarRoads.insert({route, {d + 1, n}});
          }
        }
      }
      layer = std::move(next);
    }
    // Distances to a three-star clear at par, backwards through positions where play goes on.
    std::vector<std::string> goals;
    for (auto& [k, i] : info)
      if (i.stars == 3 && i.depth == par3) {
        i.toGoal = 0;
        goals.push_back(k);
      }
    for (int d = 0; d < par3; ++d) {
      std::vector<std::string> prev;
      for (auto& k : goals)
        for (auto& n : Next(boards[k])) {
          auto it = info.find(Text(n));
          if (it == info.end() || it->second.stars >= 0 || it->second.toGoal >= 0) continue;
          // Keeps to shortest paths. With par3 at 5, the first round takes boards at depth 4 and
          // the fifth takes the quiz at depth 0; a deeper board could still reach a goal, but not
          // within par.
          if (it->second.depth + d + 1 != par3) continue;
          it->second.toGoal = d + 1;
          prev.push_back(it->first);
        }
      goals = std::move(prev);
    }
    std::map<std::string, bool> trapSeen;
    for (auto& [k, i] : info) {
      if (i.depth < par3) ++withinPar;
      if (i.toGoal < 0 || i.stars >= 0) continue;
      for (auto& n : Next(boards[k])) {
        // The lookup adds no entry while info is being walked: k has a broken road and lies before
        // par3, so the forward search has already recorded its neighbours.
        auto& j = info[Text(n)];
        // A trap is a complete road with fewer than three stars, one slide off a shortest
        // three-star path. trapSeen counts such a board once, however many of those paths pass
        // beside it.
        if (j.depth >= 0 && j.stars >= 0 && j.stars < 3 && !trapSeen[Text(n)]) {
          trapSeen[Text(n)] = true;
          ++traps;
        }
      }
    }
    for (auto& n : Next(quiz)) {
      ++first;
      goodFirst += info[Text(n)].toGoal >= 0 ? 1 : 0;
    }
  }
};

TEST(StageAnalysis, AgreesWithAPlainSearchOnGeneratedStages) {
  StageGenerator gen(levelstest::Catalogue());
  StageRecipe recipe;
  recipe.size = 4;
  recipe.roadLength = 8;
  recipe.holdRoad = 1;
  recipe.holdDecoys = 3;
  recipe.empties = 2;
  recipe.minPar = 4;
  recipe.maxPar = 7;
  recipe.analysis.maxStates = 100'000;
  int starsMatter = 0;
  for (uint32_t seed : {3u, 40u, 500u, 6000u, 70000u, 800000u}) {
    auto stage = gen.Generate(recipe, seed, 400);
    ASSERT_TRUE(stage) << seed;
    // A different answer than the best clear, so the hint's road is looked for, not given.
    const StageMeasures m = StageAnalysis::Measure(stage->quiz, &stage->answer, {});
    // Two layers past par let the loop below also test three-star roads that take longer to reach.
    const Reference ref(stage->quiz, stage->answer, m.parThreeStars + 2);
    EXPECT_EQ(m.par, ref.par) << seed;
    EXPECT_EQ(m.parThreeStars, ref.par3) << seed;
    EXPECT_EQ(m.parHint, ref.hint) << seed;
    EXPECT_EQ(m.parHint, m.parThreeStars) << seed << ": the answer is a best clear";
    EXPECT_EQ(m.positionsWithinPar, ref.withinPar) << seed;
    EXPECT_EQ(m.firstMoves, ref.first) << seed;
    EXPECT_EQ(m.goodFirstMoves, ref.goodFirst) << seed;
    EXPECT_EQ(m.traps, ref.traps) << seed;
    const SolveResult solve = StageSolver::Solve(stage->quiz);
    EXPECT_EQ(m.par, solve.parAnyRoad);
    EXPECT_EQ(m.parThreeStars, solve.parThreeStars);
    starsMatter += m.starsMatter() ? 1 : 0;
    // Every three-star road found as the hint's: its fewest slides, as the plain search saw them.
    for (auto& [road, clear] : ref.threeStarRoads) {
      const StageMeasures h = StageAnalysis::Measure(stage->quiz, &clear.second, {});
      EXPECT_EQ(h.parHint, clear.first) << seed;
    }
  }
  EXPECT_GT(starsMatter, 0) << "the cases include stages where the stars are a choice";
}

TEST(StageAnalysis, BestClearIsAShortestThreeStarClear) {
  BoardState best;
  const StageMeasures m = StageAnalysis::Measure(Board(Walled), nullptr, {}, {}, &best);
  ASSERT_EQ(best.size(), 4);
  EXPECT_EQ(StageSolver::StarsOnRoad(best), 3);
  EXPECT_EQ(best.GetTileKeys(), Board(Walled).GetTileKeys());
  // Handed back as the answer, the board found makes its own road the hint's, so parHint must
  // equal the three-star par, here 1.
  const StageMeasures again = StageAnalysis::Measure(Board(Walled), &best, {});
  EXPECT_EQ(again.parHint, m.parThreeStars);
}

}  // namespace
