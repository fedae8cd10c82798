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

TEST(DailyStage, TheWeekGrowsFromMondayToSundayWithinTheShippedRanges) {
  const CalendarDate monday{2027, 1, 4};
  ASSERT_EQ(monday.Weekday(), 0);
  int shippedMaxPar = 0;
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i) shippedMaxPar = std::max(shippedMaxPar, LevelPacks::TargetPar(c, i));
  StageRecipe last = DailyStage::Recipe(monday);
  for (int d = 0; d < 7; ++d) {
    const StageRecipe r = DailyStage::Recipe(monday.Plus(d));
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
    // The same weekday a week later has the same recipe.
    EXPECT_EQ(DailyStage::Recipe(monday.Plus(d + 7)).roadLength, r.roadLength);
  }
  EXPECT_LT(DailyStage::Recipe(monday).size, DailyStage::Recipe(monday.Plus(6)).size);
}

// Every day of 2027 and 2028 is made, and passes the rules of the packs: the editor's save
// checks, the measures of its recipe's place, a three-star clear the solver finds.
TEST(DailyStage, EveryDayOfTwoYearsIsMadeAndPassesTheShippingRules) {
  std::set<std::string> codes;
  int days = 0, ownRecipe = 0;
  for (CalendarDate d{2027, 1, 1}; d.year <= 2028; d = d.Plus(1), ++days) {
    const auto made = DailyStage::Make(levelstest::Catalogue(), d);
    ASSERT_TRUE(made) << d.ToString();
    const GeneratedStage& s = made->stage;
    // A day its own recipe did not suit is made with a gentler one, and held to that one's rules.
    ASSERT_LE(made->recipeWeekday, d.Weekday()) << d.ToString();
    const StageRecipe recipe = DailyStage::WeekdayRecipe(made->recipeWeekday);
    EXPECT_EQ(s.quiz.size(), recipe.size) << d.ToString();
    EXPECT_EQ(BoardCheck::Check(s.answer, s.quiz), std::nullopt) << d.ToString();
    EXPECT_EQ(StageRules::Check(s.measures, recipe.require), std::vector<std::string>{}) << d.ToString();
    EXPECT_GE(s.measures.parThreeStars, recipe.minPar) << d.ToString();
    EXPECT_LE(s.measures.parThreeStars, recipe.maxPar) << d.ToString();
    EXPECT_EQ(s.solve.parThreeStars, s.measures.parThreeStars) << d.ToString();
    EXPECT_EQ(s.measures.unreachedEmpties, 0) << d.ToString();
    codes.insert(CodeOf(*made));
    ownRecipe += made->recipeWeekday == d.Weekday() ? 1 : 0;
  }
  EXPECT_EQ(days, 731);
  EXPECT_GT(ownRecipe * 10, days * 9) << "more than one day in ten left its own recipe";
  EXPECT_EQ(codes.size(), 731u) << "two days of the two years share a stage";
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
