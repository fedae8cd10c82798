#pragma once
// The puzzle of the day: a stage made on the device from the date alone, so every player gets
// the same one without a server. The mapping (version, date) -> recipe and seed is fixed per
// version; a generator that would make other stages from it needs a new version, and a day
// keeps the version it was first offered with. docs/daily-and-codes.md describes it.
#include <cstdint>
#include <functional>
#include <optional>

#include "levels/CalendarDate.h"
#include "levels/StageGenerator.h"

namespace firelane::DailyStage {

// The newest mapping. A day keeps the mapping of its date: version 1 up to the day before
// Version2From, version 2 from then on (the first day no build had offered yet).
constexpr int Version = 2;
constexpr CalendarDate Version2From{2027, 2, 1};
int VersionOf(CalendarDate date);

// Seeds tried for one day before the stage of the day is given up (version 1; version 2 then
// has its last resort); a rejected seed (no stage within its recipe's search bounds) hands over
// to the next, so the result depends on the date alone, never on how fast the device is.
constexpr int MaxSeeds = 64;
// Version 1: seeds the day's own recipe gets, and then each gentler one (the last of the week
// with a smaller board, and so on down to Monday's, which has the rest).
constexpr int SeedsOwnRecipe = 6;
constexpr int SeedsPerRecipe = 3;

// The week's shape: small and gentle on Monday, the largest and hardest board on Sunday, each
// day's recipe one of a shipped pack's, with a wider par window and a lighter search.
StageRecipe Recipe(CalendarDate date);  // in the mapping of that date
StageRecipe WeekdayRecipe(int weekday, int version = Version);  // 0 Monday .. 6 Sunday
// Version 2 bounds a day's work by the positions its searches keep: a seed is tried only when
// the most it can search still fits in the day's allowance, its own recipe's (own) or the
// whole day's for the gentler recipes after it, Monday's the last. A day none of them makes
// takes Monday's recipe at its last-resort seed, one of a fixed list known to make a stage.
size_t Allowance(int weekday, bool own);
uint32_t LastResortSeed(CalendarDate date);
// The most positions a version-2 day of that weekday can use, its last resort included.
size_t MostPositions(int weekday);
// The first seed of the day; the next ones follow it by one.
uint32_t Seed(CalendarDate date, int version = Version);

struct Made {
  GeneratedStage stage;
  uint32_t seed = 0;   // the seed that made it
  int fallbacks = 0;   // seeds rejected before it
  int recipeWeekday = 0;  // the recipe that made it: the day's own, or a gentler one
  int version = Version;
  size_t positions = 0;  // kept by the searches of every seed tried, the day's work
  bool lastResort = false;  // made at the date's last-resort seed
};
// The stage of the day in the mapping of its date (or the one given); nothing when no seed of
// the day makes one (no day of the years the tests walk does so).
std::optional<Made> Make(const TileCatalogue& catalogue, CalendarDate date);
std::optional<Made> Make(const TileCatalogue& catalogue, CalendarDate date, int version);

// Consecutive days cleared up to today, or up to yesterday while today is still open.
int Streak(CalendarDate today, const std::function<bool(CalendarDate)>& cleared);

}  // namespace firelane::DailyStage
