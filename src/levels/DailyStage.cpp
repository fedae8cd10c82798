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

// Version 1, Monday first. Boards and pars within the packs' ranges, at their gentle end: the
// generator must make each in a phone's fraction of a second.
constexpr std::array<Day, 7> Week{{
    {1, 6, 3, 6, 30'000},
    {1, 14, 4, 8, 30'000},
    {2, 0, 4, 7, 40'000},
    {3, 0, 4, 8, 40'000},
    {4, 0, 4, 8, 45'000},
    {4, 2, 4, 8, 45'000},
    {4, 4, 4, 9, 45'000},
}};

// Version 2 keeps each try small: a scramble no deeper than the hardest par wanted, searches
// bounded a little above what the board's rules ask, more fixed decoys on the larger boards so
// the backward search reaches that depth. A day may search `allowance` positions; its own
// recipe gets the first `ownAllowance` of them, the gentler recipes the rest.
struct Day2 {
  int channel, place;
  int minPar, maxPar;
  int roadLength, holdDecoys;  // 0 and -1: the place's own
  size_t scrambleStates, analysisStates;
  size_t ownAllowance, allowance;
};
constexpr std::array<Day2, 7> Week2{{
    {1, 6, 3, 5, 0, -1, 5'000, 5'000, 60'000, 60'000},
    {1, 14, 4, 6, 0, -1, 10'000, 6'000, 60'000, 70'000},
    {2, 0, 4, 5, 11, 3, 15'000, 12'000, 75'000, 90'000},
    {3, 0, 4, 6, 11, 4, 15'000, 12'000, 75'000, 90'000},
    {4, 0, 4, 5, 12, 8, 15'000, 32'000, 90'000, 100'000},
    {4, 2, 4, 6, 14, 9, 15'000, 32'000, 90'000, 100'000},
    {4, 4, 5, 6, 16, 8, 15'000, 32'000, 90'000, 100'000},
}};

constexpr size_t SolverStates = 150'000, SolverStates2 = 5'000;
constexpr size_t LastRecipeExtra = 25'000;

// A version-2 day none of whose recipes makes a stage within its allowance takes Monday's
// recipe at one of these seeds, chosen by the date: the first 128 from 1 that make a stage with
// it (a test makes them again), so the day costs one quick try more and never fails.
constexpr std::array<uint32_t, 128> LastResortSeeds{{
    1, 5, 6, 17, 23, 24, 25, 28, 31, 41, 57, 59,
    68, 69, 76, 78, 83, 85, 90, 91, 97, 98, 99, 100,
    101, 102, 106, 112, 113, 115, 120, 122, 128, 130, 133, 135,
    137, 156, 161, 164, 169, 170, 174, 176, 177, 184, 185, 186,
    194, 195, 197, 198, 199, 201, 205, 206, 207, 215, 217, 219,
    225, 228, 238, 239, 242, 243, 251, 252, 253, 258, 262, 263,
    274, 275, 285, 289, 290, 293, 297, 299, 301, 303, 304, 308,
    310, 313, 314, 315, 316, 319, 320, 321, 323, 329, 334, 346,
    348, 351, 355, 356, 358, 363, 365, 367, 370, 372, 376, 384,
    390, 392, 393, 401, 407, 413, 415, 416, 417, 420, 422, 424,
    425, 426, 438, 443, 446, 447, 450, 451
}};

// A fixed integer mix (the finaliser of a well-known 32-bit hash): nearby dates get unrelated seeds.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

int BoardOf(int weekday, int version) {
  const auto w = static_cast<size_t>(weekday);
  return LevelPacks::BoardSize(version == 1 ? Week[w].channel : Week2[w].channel);
}

// The last day before `weekday` whose board is smaller, or Monday; -1 after Monday.
int GentlerThan(int weekday, int version) {
  if (weekday == 0) return -1;
  const int size = BoardOf(weekday, version);
  for (int d = weekday - 1; d > 0; --d)
    if (BoardOf(d, version) < size) return d;
  return 0;
}

}  // namespace

int VersionOf(CalendarDate date) { return date.Number() < Version2From.Number() ? 1 : 2; }

StageRecipe Recipe(CalendarDate date) { return WeekdayRecipe(date.Weekday(), VersionOf(date)); }

StageRecipe WeekdayRecipe(int weekday, int version) {
  const auto w = static_cast<size_t>(weekday);
  if (version == 1) {
    const Day& d = Week[w];
    StageRecipe r = LevelPacks::Recipe(d.channel, d.place);
    r.minPar = d.minPar;
    r.maxPar = d.maxPar;
    r.analysis.maxStates = d.analysisStates;
    r.limits.maxStates = SolverStates;
    return r;
  }
  const Day2& d = Week2[w];
  StageRecipe r = LevelPacks::Recipe(d.channel, d.place);
  r.minPar = d.minPar;
  r.maxPar = d.maxPar;
  if (d.roadLength > 0) r.roadLength = d.roadLength;
  if (d.holdDecoys >= 0) r.holdDecoys = d.holdDecoys;
  r.scrambleStates = d.scrambleStates;
  r.analysis.maxStates = d.analysisStates;
  // The measure has found the three-star par already; the solver's shortest clear needs far
  // fewer positions than the measure keeps (under 3000 on every day of two years).
  r.limits.maxStates = SolverStates2;
  return r;
}

size_t MostPositions(int weekday) {
  const size_t last = Allowance(weekday, weekday == 0) + LastRecipeExtra;
  return last + StageGenerator::MostPositions(WeekdayRecipe(0, 2));
}

uint32_t LastResortSeed(CalendarDate date) {
  return LastResortSeeds[static_cast<size_t>(date.Days()) % LastResortSeeds.size()];
}

size_t Allowance(int weekday, bool own) {
  const Day2& d = Week2[static_cast<size_t>(weekday)];
  return own ? d.ownAllowance : d.allowance;
}

uint32_t Seed(CalendarDate date, int version) {
  return Mix(static_cast<uint32_t>(date.Number()) ^ Mix(0x46697265U + static_cast<uint32_t>(version)));
}

std::optional<Made> Make(const TileCatalogue& catalogue, CalendarDate date) {
  return Make(catalogue, date, VersionOf(date));
}

std::optional<Made> Make(const TileCatalogue& catalogue, CalendarDate date, int version) {
  const StageGenerator generator(catalogue);
  const uint32_t first = Seed(date, version);
  std::string reject;
  int i = 0;
  size_t used = 0;
  // The day's own recipe first; a day it does not suit goes down to the last recipe of the week
  // with a smaller board, and so on to Monday's, so a bad day costs a few quick tries rather
  // than many slow ones. Version 1 counts seeds, and Monday's recipe has the seeds that are
  // left; version 2 counts positions, and then has its last resort.
  for (int weekday = date.Weekday(); weekday >= 0; weekday = GentlerThan(weekday, version)) {
    const StageRecipe recipe = WeekdayRecipe(weekday, version);
    int last = MaxSeeds;
    if (version == 1 && weekday > 0) last = std::min(MaxSeeds, i + (i == 0 ? SeedsOwnRecipe : SeedsPerRecipe));
    // Version 2 starts a seed only when all it may search still fits in the allowance.
    // Monday's recipe, the last, has a little more: its tries are the cheapest.
    const size_t allowance = version == 1 ? 0
                             : Allowance(date.Weekday(), weekday == date.Weekday()) + (weekday == 0 ? LastRecipeExtra : 0);
    const size_t most = StageGenerator::MostPositions(recipe);
    for (; i < last && (version == 1 || used + most <= allowance); ++i) {
      const uint32_t seed = first + static_cast<uint32_t>(i);
      auto stage = generator.Try(recipe, seed, reject, &used);
      // The solver's bound is part of the recipe: a stage it cannot clear there is passed over.
      if (stage && stage->solve.parThreeStars >= 0) {
        stage->attempts = i + 1;
        return Made{std::move(*stage), seed, i, weekday, version, used};
      }
    }
  }
  if (version == 1) return std::nullopt;
  const uint32_t seed = LastResortSeed(date);
  auto stage = generator.Try(WeekdayRecipe(0, version), seed, reject, &used);
  if (!stage || stage->solve.parThreeStars < 0) return std::nullopt;
  stage->attempts = i + 1;
  return Made{std::move(*stage), seed, i, 0, version, used, true};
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
