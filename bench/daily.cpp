// The puzzle of the day as a device makes it: one weekday's recipe at a time, over every day of
// that weekday in 2027 and 2028 in turn (each mapping version over the same dates), with the
// slowest day seen as a counter. A day passed over to later seeds pays for the seeds it passed,
// as it would on a phone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "levels/DailyStage.h"
#include "levels/StageFiles.h"

using namespace firelane;

namespace {

const TileCatalogue& Catalogue() {
  static const TileCatalogue cat =
      *StageFiles::ReadCatalogue(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/TileInfo.csv");
  return cat;
}

void BM_DailyStage(benchmark::State& state) {
  const int weekday = static_cast<int>(state.range(0));
  const int version = static_cast<int>(state.range(1));
  CalendarDate first{2027, 1, 1};
  while (first.Weekday() != weekday) first = first.Plus(1);
  CalendarDate day = first;
  double slowest = 0;
  int fallbacks = 0, size = 0, own = 0, days = 0;
  size_t positions = 0, mostPositions = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto made = DailyStage::Make(Catalogue(), day, version);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!made) {
      state.SkipWithError(("no stage for " + day.ToString()).c_str());
      return;
    }
    slowest = std::max(slowest, ms);
    fallbacks = std::max(fallbacks, made->fallbacks);
    size = std::max(size, made->stage.quiz.size());
    own += made->recipeWeekday == weekday ? 1 : 0;
    positions += made->positions;
    mostPositions = std::max(mostPositions, made->positions);
    ++days;
    day = day.Plus(7);
    if (day.year > 2028) day = first;
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["most_seeds_passed"] = fallbacks;
  state.counters["own_recipe_pct"] = days ? 100.0 * own / days : 0;
  state.counters["positions_k"] = days ? static_cast<double>(positions) / days / 1000 : 0;
  state.counters["most_positions_k"] = static_cast<double>(mostPositions) / 1000;
  state.SetLabel(std::to_string(size) + "x" + std::to_string(size));
}
// Monday (0) to Sunday (6) in each mapping version; 104 iterations each walk that weekday's
// days of both years.
BENCHMARK(BM_DailyStage)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {1, DailyStage::Version}})
    ->ArgNames({"weekday", "version"})
    ->Iterations(104)
    ->Unit(benchmark::kMillisecond);

}  // namespace
