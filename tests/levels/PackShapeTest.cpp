/*
 * Checks how a board's search structure is measured, how a pack of stages is judged and how
 * candidate stages are scored. The structure tests search boards written as text, whereas the pack
 * and score tests fill in the measures by hand, so no search affects their results. Rows and Ptrs
 * turn short Stage records into the form CheckPack takes. Its answers are compared as whole lists,
 * so a pack made to break one rule must keep the others.
 */
#include "levels/PackShape.h"
#include "levels/LevelPacks.h"
#include "levels/PackSelection.h"

#include <gtest/gtest.h>

#include "LevelsFixture.h"

using namespace firelane;
using levelstest::Board;

namespace {

// The road along row 0 and down column 3 has two gaps: (1,0), filled by the lr piece below it,
// and (3,1), filled by the ud piece beside it. Either may go first.
const std::vector<std::string> TwoGaps{
    "S> .. lr* dl",
    "UD lr* ud* ..",
    "DR UD UD E^",
    "UD UD UD LR",
};

TEST(StageStructure, CountsOrdersAndBranchingOfTheShortestClears) {
  const StageStructureMeasures s = StageStructure::Measure(Board(TwoGaps), {});
  ASSERT_TRUE(s.valid);
  EXPECT_EQ(s.orders, 2) << "the two fills in either order";
  EXPECT_NEAR(s.independence, 1.0, 1e-9) << "two slides that go in any order";
  // Par is 2, as both gaps must be filled. Each gap has two pieces that can slide into it, so the
  // positions before par are the quiz and the 4 boards after one slide, 1 + 4 = 5.
  EXPECT_NEAR(s.branching, 4.0, 1e-6) << "four first slides, so five positions within par";
  EXPECT_EQ(s.regions, 1) << "the lr piece's cell, once empty, takes the ud piece";
  EXPECT_EQ(s.idlePockets, 0);
  EXPECT_FALSE(s.twoPart()) << "one part is a single slide";
}

TEST(StageStructure, FindsAStarlessPocketNoClearNeeds) {
  // The ud piece at (2,1) completes the road; the empty cell (1,2) and the ud piece under it
  // shuffle in a pocket walled by hold tiles.
  const std::vector<std::string> pocketed{
      "S> lr* lr* dl",
      "UD UD ud* ..",
      "DR .. UD E^",
      "UD ud UD lr",
  };
  const StageStructureMeasures s = StageStructure::Measure(Board(pocketed), {});
  ASSERT_TRUE(s.valid);
  // One region holds the cells around (3,1), the other the pair (1,2) and (1,3). Only the first is
  // needed for the clear, a single slide, so the second is idle and there is one order.
  EXPECT_EQ(s.regions, 2);
  EXPECT_EQ(s.idlePockets, 1);
  EXPECT_EQ(s.neededRegions, 1);
  EXPECT_EQ(s.orders, 1);

  AnalysisLimits few;
  few.maxStates = 1;
  EXPECT_FALSE(StageStructure::Measure(Board(TwoGaps), few).valid) << "cut before the three-star par";
}

// Rows of a pack: positions within par, traps, three-star par and branching per stage.
struct Stage {
  size_t within;
  int traps, par3;
  double branching;
  int pockets = 0;
  bool twoPart = false;
};

// Names count from 1 while stageIdx counts from 0, so a problem with stages[1] is reported for
// Stage_09_2. Setting interleaved is enough for CheckPack to count a board as two-part.
std::vector<LevelReport::Row> Rows(const std::vector<Stage>& stages) {
  std::vector<LevelReport::Row> rows;
  for (size_t i = 0; i < stages.size(); ++i) {
    LevelReport::Row r;
    r.stageIdx = static_cast<int>(i);
    r.name = "Stage_09_" + std::to_string(i + 1);
    r.loaded = true;
    r.measures.positionsWithinPar = stages[i].within;
    r.measures.traps = stages[i].traps;
    r.measures.parThreeStars = stages[i].par3;
    r.structure.valid = true;
    r.structure.branching = stages[i].branching;
    r.structure.idlePockets = stages[i].pockets;
    r.structure.interleaved = stages[i].twoPart;
    rows.push_back(r);
  }
  return rows;
}

// The pointers refer into rows, so the vector must outlive the result and must not grow meanwhile;
// callers keep it in a named variable for that reason.
std::vector<const LevelReport::Row*> Ptrs(const std::vector<LevelReport::Row>& rows) {
  std::vector<const LevelReport::Row*> out;
  for (auto& r : rows) out.push_back(&r);
  return out;
}

TEST(PackShape, CheckPackNamesEachBrokenRule) {
  const PackShape::SearchRules rules{2, 1};
  const std::vector<Stage> good{{10, 1, 5, 2.0}, {20, 0, 6, 2.1}, {30, 2, 7, 2.2}, {50, 1, 9, 2.3}};
  // The median of 5, 8, 15 and 25 is taken as 15, the upper of the middle two. The good pack's 10,
  // 20, 30 and 50 give 30, which is above it.
  const auto previous = Rows({{5, 1, 4, 2}, {8, 0, 5, 2}, {15, 0, 6, 2}, {25, 0, 7, 2}});
  struct Case {
    const char* what;
    std::vector<Stage> pack;
    std::vector<std::string> problems;
  };
  // A tie with the finale is a problem too, as with 9 slides in both the first and last stage.
  // Traps count by stage, so a stage with 2 adds one.
  const std::vector<Case> cases{
      {"a good pack", good, {}},
      {"too few traps", {{10, 0, 5, 2.0}, {20, 0, 6, 2.1}, {30, 2, 7, 2.2}, {50, 0, 9, 2.3}}, {"traps in 1 stages (at least 2)"}},
      {"finale not the most positions",
       {{10, 1, 5, 2.0}, {60, 0, 6, 2.1}, {30, 2, 7, 2.2}, {50, 1, 9, 2.3}},
       {"Stage_09_2: as many positions within par as the finale"}},
      {"finale not the longest",
       {{10, 1, 9, 2.0}, {20, 0, 6, 2.1}, {30, 2, 7, 2.2}, {50, 1, 9, 2.3}},
       {"Stage_09_1: as many slides as the finale"}},
      {"an idle pocket and two two-part boards",
       {{10, 1, 5, 2.0, 1}, {20, 0, 6, 2.1, 0, true}, {30, 2, 7, 2.2, 0, true}, {50, 1, 9, 2.3}},
       {"Stage_09_1: an idle pocket", "2 two-part boards (at most 1)"}},
      {"median not above the pack before",
       {{5, 1, 5, 2.0}, {8, 0, 6, 2.1}, {9, 2, 7, 2.2}, {50, 1, 9, 2.3}},
       {"median positions within par 9, not above the pack before (15)"}},
      {"branching falls",
       {{10, 1, 5, 2.3}, {20, 0, 6, 2.2}, {30, 2, 7, 2.1}, {50, 1, 9, 2.0}},
       {"branching falls with the stage number (rank correlation -1.00)"}},
  };
  for (auto& c : cases) {
    const auto rows = Rows(c.pack);
    const auto prev = Ptrs(previous);
    EXPECT_EQ(PackShape::CheckPack(Ptrs(rows), &prev, false, rules), c.problems) << c.what;
  }
  // A pack before that keeps the rules too raises the traps needed above its own.
  const auto rows = Rows(good);
  // Three stages here have traps, so at least 4 are needed, and the good pack's 3 fall short
  // although the fixed rule asks for 2.
  const auto trapped = Rows({{5, 1, 4, 2}, {8, 1, 5, 2}, {15, 1, 6, 2}, {25, 0, 7, 2}});
  const auto prev = Ptrs(trapped);
  EXPECT_EQ(PackShape::CheckPack(Ptrs(rows), &prev, true, rules),
            std::vector<std::string>{"traps in 3 stages (at least 4)"});
}

TEST(PackSelection, ATrapOutranksWiderSearchWhenAskedForButNeverAFlaw) {
  const int late = 23;  // where branching weighs the most
  StageMeasures wide, trapped;
  wide.positionsWithinPar = 100000;
  trapped.positionsWithinPar = 100;
  trapped.traps = 1;
  StageStructureMeasures broad, narrow, pocketed;
  broad.valid = narrow.valid = pocketed.valid = true;
  broad.branching = 3.0;
  narrow.branching = pocketed.branching = 1.5;
  pocketed.idlePockets = 1;
  using PackSelection::Score;
  EXPECT_GT(Score(trapped, narrow, late, true), Score(wide, broad, late, true));
  EXPECT_LT(Score(trapped, narrow, late, false), Score(wide, broad, late, false))
      << "packs that do not ask for traps keep choosing as they did";
  EXPECT_LT(Score(trapped, pocketed, late, true), Score(wide, broad, late, true)) << "a trap does not buy a pocket";

  // The finale leans to the most positions within par over wider branching, so no stage before
  // it has as many.
  const int finale = LevelPacks::StagesPerPack - 1;
  // Both copies keep the one trap and share a par of 20, so only positions, 100000 against 1000,
  // and branching, 1.5 against 2.5, can decide between them.
  StageMeasures deep = trapped, shallow = trapped;
  deep.parThreeStars = shallow.parThreeStars = 20;
  deep.positionsWithinPar = 100000;
  shallow.positionsWithinPar = 1000;
  StageStructureMeasures branchy = narrow;
  branchy.branching = 2.5;
  EXPECT_GT(Score(deep, narrow, finale, true), Score(shallow, branchy, finale, true));
  EXPECT_LT(Score(deep, narrow, finale, false), Score(shallow, branchy, finale, false));
}

}  // namespace
