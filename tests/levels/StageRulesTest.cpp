/*
 * Checks how single stages and whole packs are judged, without solving or building a stage.
 * Passing() supplies measures that meet the limits in Strict(), and the rule tests change a field
 * or two of a copy, so the expected answer follows from that change. Expected problems are
 * compared as whole lists: an additional, missing or reordered message fails the test. Messages
 * count stages from one, while PackBuilder answers with indexes from zero.
 */
#include "levels/StageRules.h"

#include <gtest/gtest.h>

#include "levels/PackBuilder.h"

using namespace firelane;

namespace {

// A stage that passes every rule: the hint exact, two of five first moves good, an imperfect
// clear shorter than the three-star one.
StageMeasures Passing() {
  StageMeasures m;
  m.valid = true;
  m.par = 6;
  m.parThreeStars = 8;
  m.parImperfect = 6;
  m.parHint = 8;
  m.hintKnown = true;
  m.depthSearched = 9;
  m.firstMoves = 5;
  m.goodFirstMoves = 2;
  m.reachable = 5000;
  m.emptyCells = 2;
  m.movableTiles = 20;
  return m;
}

// The limits lie close to Passing(): 5000 positions against 4000, and 10% of 20 movable tiles
// allows two frozen ones. With minTraps 0 a stage without traps passes.
StageRules::Requirements Strict() {
  StageRules::Requirements q;
  q.minReachable = 4000;
  q.maxFrozenPercent = 10;
  q.starsMatter = true;
  q.minTraps = 0;
  return q;
}

TEST(StageRules, EachRuleFailsAlone) {
  EXPECT_EQ(StageRules::Check(Passing(), Strict()), std::vector<std::string>{});
  struct Case {
    const char* what;
    void (*spoil)(StageMeasures&);
    const char* problem;
  };
  const Case cases[] = {
      {"walled-in cell", [](StageMeasures& m) { m.unreachedEmpties = 1; }, "1 empty cells no tile can slide into"},
      {"3 of 20 frozen", [](StageMeasures& m) { m.frozenTiles = 3; }, "3 of 20 movable tiles never move (at most 10%)"},
      {"one first move", [](StageMeasures& m) { m.firstMoves = 1; }, "1 legal first moves (at least 2)"},
      {"small space", [](StageMeasures& m) { m.reachable = 3999; }, "3999 reachable positions (at least 4000)"},
      {"no imperfect clear", [](StageMeasures& m) { m.parImperfect = -1; }, "no clear short of three stars"},
      {"stars ask nothing", [](StageMeasures& m) { m.par = 8; }, "the shortest clear already carries three stars"},
      {"short escape", [](StageMeasures& m) { m.par = 3; }, "par 3 is a short escape from three-star par 8"},
      {"hint two slides long", [](StageMeasures& m) { m.parHint = 10; }, "the hint's road takes 10 slides, three-star par 8"},
      {"hint road never built", [](StageMeasures& m) { m.parHint = -1; }, "the hint's road takes -1 slides, three-star par 8"},
  };
  for (auto& c : cases) {
    // A fresh copy per case keeps one spoiled field from adding its problem to the next case's
    // list.
    StageMeasures m = Passing();
    c.spoil(m);
    EXPECT_EQ(StageRules::Check(m, Strict()), std::vector<std::string>{c.problem}) << c.what;
  }
  StageMeasures oneSlideLonger = Passing();
  oneSlideLonger.parHint = 9;
  EXPECT_EQ(StageRules::Check(oneSlideLonger, Strict()), std::vector<std::string>{}) << "one slide of slack";
  StageMeasures twoFrozen = Passing();
  // 2 of 20 is exactly 10%, so the limit itself is allowed; 3 of 20, or 15%, fails above.
  twoFrozen.frozenTiles = 2;
  EXPECT_EQ(StageRules::Check(twoFrozen, Strict()), std::vector<std::string>{}) << "10% of 20";
  StageRules::Requirements trapped = Strict();
  trapped.minTraps = 1;
  EXPECT_EQ(StageRules::Check(Passing(), trapped), std::vector<std::string>{"0 early-finish traps (at least 1)"});

  StageMeasures solved = Passing();
  // Par 0 is reported alone: par 3 against 8 counts as a short escape above, yet no such message
  // is added here.
  solved.par = 0;
  EXPECT_EQ(StageRules::Check(solved, Strict()), std::vector<std::string>{"the quiz road is already complete"});
  StageMeasures none = Passing();
  none.parThreeStars = -1;
  EXPECT_EQ(StageRules::Check(none, Strict()), std::vector<std::string>{"no three-star clear within the search bound"});
}

TEST(StageRules, DecidedOnlyPastParWithTheOpenRulesMet) {
  StageMeasures m = Passing();
  EXPECT_TRUE(StageRules::Decided(m, Strict()));
  // Depth 8 equals the three-star par. With no hint road found, one of 9 slides would still pass
  // the rule, so the verdict has to wait; a hint known at 8 settles it at the same depth.
  m.depthSearched = 8;
  m.parHint = -1;
  EXPECT_FALSE(StageRules::Decided(m, Strict())) << "the hint's road may still come one slide later";
  m.parHint = 8;
  EXPECT_TRUE(StageRules::Decided(m, Strict()));
  // The unary plus turns each lambda into a function pointer. Without it the four have different
  // types, and the braced list gives auto no single type to deduce.
  for (auto spoil : {+[](StageMeasures& x) { x.reachable = 10; }, +[](StageMeasures& x) { x.unreachedEmpties = 1; },
                     +[](StageMeasures& x) { x.frozenTiles = 5; }, +[](StageMeasures& x) { x.parImperfect = -1; }}) {
    StageMeasures open = Passing();
    spoil(open);
    EXPECT_FALSE(StageRules::Decided(open, Strict()));
  }
}

// Measures whose difficulty is exactly the three-star par (no positions within par, no traps).
std::vector<StageMeasures> Pack(const std::vector<int>& pars, int starsMatter) {
  std::vector<StageMeasures> out;
  for (size_t i = 0; i < pars.size(); ++i) {
    StageMeasures m = Passing();
    m.parThreeStars = pars[i];
    // The first starsMatter stages get a shortest clear one slide below their three-star par; in
    // the rest the two are equal. Pars 2, 3, 3 with starsMatter 3 give par 1, 2, 2.
    m.par = static_cast<int>(i) < starsMatter ? pars[i] - 1 : pars[i];
    out.push_back(m);
  }
  return out;
}

TEST(StageRules, PackCurve) {
  StageRules::PackRules rules;
  rules.minStarsMatter = 3;
  // Stages 5 and 10 are the hard ones. The row rises to 6, drops to 4, which is above half of 6,
  // and climbs again to a finale of 9 that no other stage equals.
  const std::vector<int> good{2, 3, 3, 4, 6, 4, 5, 5, 6, 9};
  EXPECT_EQ(StageRules::CheckPack(Pack(good, 3), rules), std::vector<std::string>{});
  EXPECT_EQ(StageRules::CheckPack(Pack(good, 2), rules),
            std::vector<std::string>{"the stars matter in 2 stages (at least 3)"});
  EXPECT_EQ(StageRules::CheckPack(Pack({2, 3, 3, 6, 6, 4, 5, 5, 6, 9}, 3), rules),
            std::vector<std::string>{"stage 4 is not easier than hard stage 5"});
  EXPECT_EQ(StageRules::CheckPack(Pack({2, 3, 3, 4, 6, 4, 5, 5, 6, 6}, 3), rules),
            (std::vector<std::string>{"stage 5 is as hard as the finale (6.0 against 6.0)",
                                      "stage 9 is as hard as the finale (6.0 against 6.0)",
                                      "stage 9 is not easier than hard stage 10"}));
  EXPECT_EQ(StageRules::CheckPack(Pack({2, 3, 3, 4, 8, 3, 5, 5, 6, 9}, 3), rules),
            std::vector<std::string>{"stage 6 is easier than half of hard stage 5"});
  EXPECT_EQ(StageRules::CheckPack(Pack({3, 2, 3, 4, 6, 4, 5, 5, 6, 9}, 3), rules),
            std::vector<std::string>{"stage 2 is easier than stage 1 before it"});
}

TEST(PackBuilder, OffendersAreThePlacesThatBreakTheCurve) {
  auto pack = [](const std::vector<int>& pars) {
    std::vector<PackBuilder::Built> out;
    for (int p : pars) {
      PackBuilder::Built b;
      b.stage.measures = Passing();
      // The answers below are indexes: {3, 5} names the fourth stage, 6 against a hard 6, and the
      // sixth, 2 against half of 6.
      b.stage.measures.parThreeStars = p;
      out.push_back(b);
    }
    return out;
  };
  EXPECT_EQ(PackBuilder::Offenders(pack({2, 3, 3, 4, 6, 4, 5, 5, 6, 9})), std::vector<int>{});
  // A run stage as hard as its hard stage, and a stage below half of the hard stage before it.
  EXPECT_EQ(PackBuilder::Offenders(pack({2, 3, 3, 6, 6, 2, 5, 5, 6, 9})), (std::vector<int>{3, 5}));
  // A hard stage as hard as the finale, and so the stage after it below its half.
  EXPECT_EQ(PackBuilder::Offenders(pack({2, 3, 3, 4, 9, 4, 5, 5, 6, 9})), (std::vector<int>{4, 5}));
}

TEST(PackBuilder, HuntSlotsAreTheUntrappedPlacesHardOnesLastNeverTheFinale) {
  // Traps by slot; slots 4 and 9 are hard, 10 is the last.
  std::vector<PackBuilder::Built> pack(11);
  const std::vector<int> traps{0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  for (size_t i = 0; i < pack.size(); ++i) pack[i].stage.measures.traps = traps[i];
  const std::vector<int> never(pack.size(), 0);
  // Spares: as many as run at once, or two over those missing.
  EXPECT_EQ(PackBuilder::HuntSlots(pack, never, 1, 3, false), (std::vector<int>{0, 2, 3}));
  // Four missing plus two is six, more than the two running at once. With nine missing, eleven are
  // wanted but just seven places qualify.
  EXPECT_EQ(PackBuilder::HuntSlots(pack, never, 4, 2, false), (std::vector<int>{0, 2, 3, 6, 8, 4}));
  EXPECT_EQ(PackBuilder::HuntSlots(pack, never, 9, 2, false), (std::vector<int>{0, 2, 3, 6, 8, 4, 9}));
  // Exact: only those missing, the places sent least so far first, whatever the threads.
  EXPECT_EQ(PackBuilder::HuntSlots(pack, never, 2, 8, true), (std::vector<int>{0, 2}));
  // Earlier sends rank above being hard: slot 4, not sent yet, comes before slots 2 and 6, sent
  // once each. Among equal counts the hard ones still come last, hence 3, 8, 4.
  const std::vector<int> sent{2, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  EXPECT_EQ(PackBuilder::HuntSlots(pack, sent, 3, 8, true), (std::vector<int>{3, 8, 4}));
}

}  // namespace
