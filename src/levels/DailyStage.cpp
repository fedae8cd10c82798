#include "levels/DailyStage.h"

#include <algorithm>
#include <array>

#include "levels/LevelPacks.h"

namespace firelane::DailyStage {
namespace {

struct Day {
  int channel, place;    // the shipped recipe the day borrows, place from 0
  int minPar, maxPar;    // three-star pars accepted
  size_t analysisStates;  // the search that measures each try (above the rules' reachable minimum)
};

// Monday first. Boards and pars within the packs' ranges, at their gentle end: the generator
// must make each in a phone's fraction of a second.
constexpr std::array<Day, 7> Week{{
    {1, 6, 3, 6, 30'000},
    {1, 14, 4, 8, 30'000},
    {2, 0, 4, 7, 40'000},
    {3, 0, 4, 8, 40'000},
    {4, 0, 4, 8, 45'000},
    {4, 2, 4, 8, 45'000},
    {4, 4, 4, 9, 45'000},
}};
constexpr size_t SolverStates = 150'000;

// A fixed integer mix (the finaliser of a well-known 32-bit hash): nearby dates get unrelated seeds.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// The last day before `weekday` whose board is smaller, or Monday; -1 after Monday.
int GentlerThan(int weekday) {
  if (weekday == 0) return -1;
  const int size = LevelPacks::BoardSize(Week[static_cast<size_t>(weekday)].channel);
  for (int d = weekday - 1; d > 0; --d)
    if (LevelPacks::BoardSize(Week[static_cast<size_t>(d)].channel) < size) return d;
  return 0;
}

}  // namespace

StageRecipe Recipe(CalendarDate date) { return WeekdayRecipe(date.Weekday()); }

StageRecipe WeekdayRecipe(int weekday) {
  const Day& d = Week[static_cast<size_t>(weekday)];
  StageRecipe r = LevelPacks::Recipe(d.channel, d.place);
  r.minPar = d.minPar;
  r.maxPar = d.maxPar;
  r.analysis.maxStates = d.analysisStates;
  r.limits.maxStates = SolverStates;
  return r;
}

uint32_t Seed(CalendarDate date, int version) {
  return Mix(static_cast<uint32_t>(date.Number()) ^ Mix(0x46697265U + static_cast<uint32_t>(version)));
}

std::optional<Made> Make(const TileCatalogue& catalogue, CalendarDate date) {
  const StageGenerator generator(catalogue);
  const uint32_t first = Seed(date);
  std::string reject;
  int i = 0;
  // The day's own recipe first; a day it does not suit within its seeds goes down to the last
  // recipe of the week with a smaller board, and so on to Monday's, so a bad day costs a few
  // quick tries rather than many slow ones.
  for (int weekday = date.Weekday(); weekday >= 0; weekday = GentlerThan(weekday)) {
    const StageRecipe recipe = WeekdayRecipe(weekday);
    const int last = weekday == 0 ? MaxSeeds : std::min(MaxSeeds, i + (i == 0 ? SeedsOwnRecipe : SeedsPerRecipe));
    for (; i < last; ++i) {
      const uint32_t seed = first + static_cast<uint32_t>(i);
      auto stage = generator.Try(recipe, seed, reject);
      // The solver's bound is part of the recipe: a stage it cannot clear there is passed over.
      if (stage && stage->solve.parThreeStars >= 0) {
        stage->attempts = i + 1;
        return Made{std::move(*stage), seed, i, weekday};
      }
    }
  }
  return std::nullopt;
}

int Streak(CalendarDate today, const std::function<bool(CalendarDate)>& cleared) {
  CalendarDate d = cleared(today) ? today : today.Plus(-1);
  int n = 0;
  // Bounded by the calendar the game knows, so a save cleared every day cannot loop for long.
  while (d.year >= CalendarDate::MinYear && cleared(d)) {
    ++n;
    d = d.Plus(-1);
  }
  return n;
}

}  // namespace firelane::DailyStage
