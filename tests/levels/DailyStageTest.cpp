// The puzzle of the day: the calendar it is keyed by, the mapping from a date to its stage, the
// week's shape, the shipping rules over two whole years, and the streak.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelsFixture.h"
#include "levels/BoardCheck.h"
#include "levels/DailyStage.h"
#include "levels/LevelPacks.h"
#include "levels/StageCode.h"

using namespace firelane;

namespace {

std::string CodeOf(const DailyStage::Made& m) { return StageCode::Encode(m.stage.answer, m.stage.quiz).value_or(""); }

TEST(CalendarDate, ParsesOnlyRealDaysWrittenInFull) {
  struct Case {
    const char* text;
    int number;  // 0: refused
  } cases[] = {{"2027-01-01", 20270101}, {"2028-02-29", 20280229}, {"2000-02-29", 20000229},
               {"2100-02-29", 0},        {"2027-02-29", 0},        {"2027-13-01", 0},
               {"2027-04-31", 0},        {"2027-1-01", 0},         {"2027-01-01 ", 0},
               {"1999-12-31", 0},        {"2200-01-01", 0},        {"2027/01/01", 0},
               {"+027-01-01", 0},        {"", 0}};
  for (const Case& c : cases) {
    const auto d = CalendarDate::Parse(c.text);
    EXPECT_EQ(d ? d->Number() : 0, c.number) << c.text;
  }
}

TEST(CalendarDate, DaysAndWeekdaysMatchTheCalendar) {
  EXPECT_EQ((CalendarDate{1970, 1, 1}).Days(), 0);
  EXPECT_EQ((CalendarDate{2027, 1, 1}).Weekday(), 4);   // a Friday
  EXPECT_EQ((CalendarDate{2028, 2, 29}).Weekday(), 1);  // a Tuesday
  EXPECT_EQ((CalendarDate{2027, 12, 31}).Plus(1), (CalendarDate{2028, 1, 1}));
  EXPECT_EQ((CalendarDate{2028, 3, 1}).Plus(-1), (CalendarDate{2028, 2, 29}));
  // Every day of two centuries goes to its number and back, one day after the other.
  CalendarDate d{CalendarDate::MinYear, 1, 1};
  for (int i = 0; d.year <= CalendarDate::MaxYear; ++i, d = d.Plus(1)) {
    ASSERT_EQ(CalendarDate::FromNumber(d.Number()), d);
    ASSERT_EQ(d.Days(), (CalendarDate{CalendarDate::MinYear, 1, 1}).Days() + i);
    ASSERT_EQ(CalendarDate::Parse(d.ToString()), d);
  }
}

TEST(DailyStage, TheSameDateGivesTheSameStageAndTheNextDateAnother) {
  const CalendarDate day{2027, 3, 15};
  const auto a = DailyStage::Make(levelstest::Catalogue(), day);
  const auto b = DailyStage::Make(levelstest::Catalogue(), day);
  const auto next = DailyStage::Make(levelstest::Catalogue(), day.Plus(1));
  ASSERT_TRUE(a && b && next);
  EXPECT_EQ(CodeOf(*a), CodeOf(*b));
  EXPECT_EQ(a->seed, b->seed);
  EXPECT_NE(CodeOf(*a), CodeOf(*next));
  // Each version has its own seeds, so a later generator cannot change a past day's stage.
  EXPECT_NE(DailyStage::Seed(day, 1), DailyStage::Seed(day, 2));
}

// Pinned: this build makes exactly this stage for this day. If the generator is changed so
// that it makes another, past days would change under the players: give the mapping a new
// version instead of changing this code.
TEST(DailyStage, AFixedDayKeepsItsStageAcrossBuilds) {
  const auto made = DailyStage::Make(levelstest::Catalogue(), {2027, 1, 1});
  ASSERT_TRUE(made);
  EXPECT_EQ(CodeOf(*made), "2G8SGRH0G8AGTHGG1R0HJSGH8RGV9GGSGGH4S6MB700011G00C8QA5VG6JGA23R")
      << "a past day's puzzle changed: give the mapping a new DailyStage::Version";
}

// The same for the newest mapping: a day after it began.
TEST(DailyStage, AFixedDayOfTheNewestMappingKeepsItsStage) {
  const CalendarDate day{2027, 2, 14};
  ASSERT_EQ(DailyStage::VersionOf(day), DailyStage::Version);
  const auto made = DailyStage::Make(levelstest::Catalogue(), day);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->version, DailyStage::Version);
  EXPECT_EQ(made->recipeWeekday, 6);
  EXPECT_EQ(CodeOf(*made), "2HH9GH9R90RRAS09MVAH00J9H0SRR8V19A218601N001GC2004G8C300TE3WAYQM")
      << "a past day's puzzle changed: give the mapping a new DailyStage::Version";
}

// A new mapping begins on a fixed date; the days before it keep the mapping they were offered
// with, whichever build makes them.
TEST(DailyStage, EachDayKeepsTheMappingOfItsDate) {
  const CalendarDate last1 = DailyStage::Version2From.Plus(-1);
  EXPECT_EQ(DailyStage::VersionOf({2027, 1, 1}), 1);
  EXPECT_EQ(DailyStage::VersionOf(last1), 1);
  EXPECT_EQ(DailyStage::VersionOf(DailyStage::Version2From), 2);
  EXPECT_EQ(DailyStage::VersionOf({2199, 12, 31}), DailyStage::Version);
  for (const CalendarDate d : {last1, DailyStage::Version2From}) {
    const auto byDate = DailyStage::Make(levelstest::Catalogue(), d);
    const auto byVersion = DailyStage::Make(levelstest::Catalogue(), d, DailyStage::VersionOf(d));
    const auto other = DailyStage::Make(levelstest::Catalogue(), d, 3 - DailyStage::VersionOf(d));
    ASSERT_TRUE(byDate && byVersion && other) << d.ToString();
    EXPECT_EQ(CodeOf(*byDate), CodeOf(*byVersion)) << d.ToString();
    EXPECT_NE(CodeOf(*byDate), CodeOf(*other)) << d.ToString();
  }
}

TEST(DailyStage, TheWeekGrowsFromMondayToSundayWithinTheShippedRanges) {
  const CalendarDate monday{2027, 1, 4};
  ASSERT_EQ(monday.Weekday(), 0);
  int shippedMaxPar = 0;
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i) shippedMaxPar = std::max(shippedMaxPar, LevelPacks::TargetPar(c, i));
  for (int version = 1; version <= DailyStage::Version; ++version) {
  SCOPED_TRACE(version);
  StageRecipe last = DailyStage::WeekdayRecipe(0, version);
  for (int d = 0; d < 7; ++d) {
    const StageRecipe r = DailyStage::WeekdayRecipe(d, version);
    // Boards never shrink through the week; on a board of the same size the pars never drop.
    EXPECT_GE(r.size, last.size) << d;
    if (r.size == last.size) {
      EXPECT_GE(r.minPar, last.minPar) << d;
      EXPECT_GE(r.maxPar, last.maxPar) << d;
    }
    EXPECT_GE(r.size, LevelPacks::BoardSize(1)) << d;
    EXPECT_LE(r.size, LevelPacks::BoardSize(LevelPacks::PackCount)) << d;
    EXPECT_GE(r.minPar, 2) << d;
    EXPECT_LE(r.maxPar, shippedMaxPar) << d;
    last = r;
  }
  EXPECT_LT(DailyStage::WeekdayRecipe(0, version).size, DailyStage::WeekdayRecipe(6, version).size);
  }
  // A date's recipe is its weekday's in the mapping of that date.
  EXPECT_EQ(DailyStage::Recipe(monday.Plus(6)).analysis.maxStates, DailyStage::WeekdayRecipe(6, 1).analysis.maxStates);
  const CalendarDate later = DailyStage::Version2From.Plus(7 - DailyStage::Version2From.Weekday() + 6);
  EXPECT_EQ(DailyStage::Recipe(later).analysis.maxStates, DailyStage::WeekdayRecipe(6, 2).analysis.maxStates);
  EXPECT_NE(DailyStage::WeekdayRecipe(6, 1).analysis.maxStates, DailyStage::WeekdayRecipe(6, 2).analysis.maxStates);
}

// Every day of 2027 and 2028 is made, and passes the rules of the packs: the editor's save
// checks, the measures of its recipe's place, a three-star clear the solver finds. The newest
// mapping's days are made within their allowance of positions.
TEST(DailyStage, EveryDayOfTwoYearsIsMadeAndPassesTheShippingRules) {
  std::set<std::string> codes;
  int days = 0, ownRecipe[3] = {}, daysOf[3] = {}, lastResort = 0;
  for (CalendarDate d{2027, 1, 1}; d.year <= 2028; d = d.Plus(1), ++days) {
    const auto made = DailyStage::Make(levelstest::Catalogue(), d);
    ASSERT_TRUE(made) << d.ToString();
    ASSERT_EQ(made->version, DailyStage::VersionOf(d)) << d.ToString();
    const GeneratedStage& s = made->stage;
    // A day its own recipe did not suit is made with a gentler one, and held to that one's rules.
    ASSERT_LE(made->recipeWeekday, d.Weekday()) << d.ToString();
    const StageRecipe recipe = DailyStage::WeekdayRecipe(made->recipeWeekday, made->version);
    EXPECT_EQ(s.quiz.size(), recipe.size) << d.ToString();
    EXPECT_EQ(BoardCheck::Check(s.answer, s.quiz), std::nullopt) << d.ToString();
    EXPECT_EQ(StageRules::Check(s.measures, recipe.require), std::vector<std::string>{}) << d.ToString();
    EXPECT_GE(s.measures.parThreeStars, recipe.minPar) << d.ToString();
    EXPECT_LE(s.measures.parThreeStars, recipe.maxPar) << d.ToString();
    EXPECT_EQ(s.solve.parThreeStars, s.measures.parThreeStars) << d.ToString();
    EXPECT_EQ(s.measures.unreachedEmpties, 0) << d.ToString();
    codes.insert(CodeOf(*made));
    ++daysOf[made->version];
    ownRecipe[made->version] += made->recipeWeekday == d.Weekday() ? 1 : 0;
    if (made->version == 2) {
      EXPECT_LE(made->positions, DailyStage::MostPositions(d.Weekday())) << d.ToString();
      if (made->lastResort) {
        EXPECT_EQ(made->seed, DailyStage::LastResortSeed(d)) << d.ToString();
        ++lastResort;
      }
    }
  }
  EXPECT_EQ(days, 731);
  EXPECT_GT(ownRecipe[1] * 10, daysOf[1] * 9) << "more than one day in ten left its own recipe";
  EXPECT_GT(ownRecipe[2] * 3, daysOf[2] * 2) << "more than one day in three left its own recipe";
  EXPECT_LT(lastResort * 20, daysOf[2]) << "one day in twenty needed the last resort";
  EXPECT_EQ(codes.size(), 731u) << "two days of the two years share a stage";
}

// The bound is a count, so a day that reaches it reaches it the same way every time: the
// same seeds passed over, the same positions, the same stage.
TEST(DailyStage, TheAllowanceEndsADaysOwnRecipeTheSameWayEveryTime) {
  int fellBack = 0;
  for (CalendarDate d = DailyStage::Version2From; fellBack < 2 && d.year <= 2028; d = d.Plus(1)) {
    if (d.Weekday() < 4) continue;
    const auto a = DailyStage::Make(levelstest::Catalogue(), d);
    ASSERT_TRUE(a) << d.ToString();
    if (a->recipeWeekday == d.Weekday()) continue;
    ++fellBack;
    const auto b = DailyStage::Make(levelstest::Catalogue(), d);
    ASSERT_TRUE(b) << d.ToString();
    EXPECT_EQ(CodeOf(*a), CodeOf(*b)) << d.ToString();
    EXPECT_EQ(a->positions, b->positions) << d.ToString();
    EXPECT_EQ(a->fallbacks, b->fallbacks) << d.ToString();
    EXPECT_EQ(a->recipeWeekday, b->recipeWeekday) << d.ToString();
    // Its own recipe's seeds alone used as much of the allowance as they could.
    StageGenerator generator(levelstest::Catalogue());
    const StageRecipe own = DailyStage::WeekdayRecipe(d.Weekday());
    size_t used = 0;
    int i = 0;
    const uint32_t first = a->seed - static_cast<uint32_t>(a->fallbacks);
    for (std::string reject; used + StageGenerator::MostPositions(own) <= DailyStage::Allowance(d.Weekday(), true); ++i) {
      const auto stage = generator.Try(own, first + static_cast<uint32_t>(i), reject, &used);
      EXPECT_FALSE(stage && stage->solve.parThreeStars >= 0) << d.ToString();
    }
    EXPECT_GT(i, 0) << d.ToString();
    EXPECT_LE(used, DailyStage::Allowance(d.Weekday(), true)) << d.ToString();
  }
  EXPECT_EQ(fellBack, 2);
}

// The last resort never fails: each of its seeds makes a stage with Monday's recipe, and they
// are the first that do, counting from 1.
TEST(DailyStage, TheLastResortAlwaysMakesAStage) {
  StageGenerator generator(levelstest::Catalogue());
  const StageRecipe monday = DailyStage::WeekdayRecipe(0);
  std::set<uint32_t> listed, made;
  for (CalendarDate d{2027, 2, 1}; listed.size() < 128 && d.year < 2030; d = d.Plus(1)) listed.insert(DailyStage::LastResortSeed(d));
  ASSERT_EQ(listed.size(), 128u);
  for (uint32_t seed = 1; made.size() < listed.size(); ++seed) {
    std::string reject;
    const auto stage = generator.Try(monday, seed, reject);
    if (!stage || stage->solve.parThreeStars < 0) continue;
    EXPECT_EQ(StageRules::Check(stage->measures, monday.require), std::vector<std::string>{}) << seed;
    made.insert(seed);
  }
  EXPECT_EQ(made, listed);
  // A day that came to it makes the same stage every time.
  for (CalendarDate d = DailyStage::Version2From; d.year <= 2028; d = d.Plus(1)) {
    const auto first = DailyStage::Make(levelstest::Catalogue(), d);
    ASSERT_TRUE(first) << d.ToString();
    if (!first->lastResort) continue;
    const auto again = DailyStage::Make(levelstest::Catalogue(), d);
    ASSERT_TRUE(again) << d.ToString();
    EXPECT_EQ(CodeOf(*first), CodeOf(*again)) << d.ToString();
    EXPECT_EQ(first->positions, again->positions) << d.ToString();
    return;
  }
  ADD_FAILURE() << "no day of 2027-2028 came to the last resort";
}

// What a try may search is bounded before it starts, whatever it meets: that is what lets a
// day stop before its allowance rather than after it.
TEST(DailyStage, NoTrySearchesMoreThanItsRecipeAllows) {
  StageGenerator generator(levelstest::Catalogue());
  for (int weekday = 0; weekday < 7; ++weekday) {
    const StageRecipe r = DailyStage::WeekdayRecipe(weekday);
    size_t most = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      std::string reject;
      size_t used = 0;
      generator.Try(r, seed, reject, &used);
      most = std::max(most, used);
    }
    EXPECT_LE(most, StageGenerator::MostPositions(r)) << weekday;
    // Not so loose that it means nothing: the searches come near their bounds.
    EXPECT_GT(most * 2, StageGenerator::MostPositions(r)) << weekday;
  }
}

TEST(DailyStage, TheStreakCountsBackFromTodayOrFromYesterdayWhileTodayIsOpen) {
  const CalendarDate today{2027, 3, 1};
  auto clearedOn = [](std::set<int> days) { return [days](CalendarDate d) { return days.count(d.Number()) > 0; }; };
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({})), 0);
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({20270301})), 1);
  // Across the end of February, with today not yet played.
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({20270226, 20270227, 20270228})), 3);
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({20270226, 20270227, 20270228, 20270301})), 4);
  // A gap ends it; a day missed yesterday leaves only today.
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({20270226, 20270228})), 1);
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({20270227, 20270301})), 1);
  // Days after today (a clock moved back) do not count.
  EXPECT_EQ(DailyStage::Streak(today, clearedOn({20270302, 20270303})), 0);
  // The calendar's first day ends a streak that runs that far.
  EXPECT_EQ(DailyStage::Streak({2000, 1, 2}, [](CalendarDate) { return true; }), 2);
}

}  // namespace
