// The solver and the stage analysis on the hardest shipped stage (the most positions searched
// for its three-star par).
#include <benchmark/benchmark.h>

#include "rules/CSVChannelInfo.h"
#include "levels/LevelPacks.h"
#include "levels/StageFiles.h"
#include "levels/StageRules.h"

using namespace firelane;

namespace {

// Finds the shipped stage whose solution takes the most positions, then times the solver once and
// the stage analysis in two ways on it. The search through the packs happens on first use, ahead
// of the timed loop, and its result is shared by the three benchmarks. The analysis is run with a
// callback that can end it early and again without one.
struct Hardest {
  BoardState quiz, answer;
  std::string name;
  int channel = 0, stageIdx = 0;
};

// Solves each readable stage under the limits the solver benchmark uses and keeps the one with the
// most states. The comparison is strict, so in a tie the earlier stage stays. Packs count from 1,
// stages from 0.
const Hardest& FindHardest() {
  static const Hardest h = [] {
    const std::string dir = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/";
    // Static, so the catalogue lives as long as the boards that were read through its lookup. It
    // is finished before h is, and is therefore destroyed after it.
    static const TileCatalogue cat = *StageFiles::ReadCatalogue(dir + "TileInfo.csv");
    Hardest best;
    size_t most = 0;
    for (int c = 1; c <= LevelPacks::PackCount; ++c)
      for (int i = 0; i < LevelPacks::StagesPerPack; ++i) {
        const std::string name = CSVChannelInfo::GetStageTileInfoFileName(c, i);
        BoardState answer, quiz;
        std::string error;
        if (!ReadStageBoards(StageFiles::ReadLayout(dir + name + ".csv"), cat.lookup(), answer, quiz, error)) continue;
        const size_t states = StageSolver::Solve(quiz, LevelPacks::ShippedLimits()).states;
        if (states > most) {
          most = states;
          // Follows the field order of Hardest, quiz before answer, while ReadStageBoards takes
          // answer first. Both have the same type, so a swap would compile unnoticed.
          best = {quiz, answer, name, c, i};
        }
      }
    return best;
  }();
  return h;
}

void BM_SolveHardestShippedStage(benchmark::State& state) {
  const Hardest& h = FindHardest();
  // Declared outside the loop so that the label and counters can use the last result.
  SolveResult r;
  for (auto _ : state) {
    r = StageSolver::Solve(h.quiz, LevelPacks::ShippedLimits());
    benchmark::DoNotOptimize(r.parThreeStars);
  }
  state.SetLabel(h.name + " par " + std::to_string(r.parAnyRoad) + "/" + std::to_string(r.parThreeStars));
  state.counters["positions"] = static_cast<double>(r.states);
  // Positions of one solve times the passes, which kIsRate divides by the measured time: 50,000
  // positions in 200 passes over 4 s give 2,500,000 a second.
  state.counters["positions/s"] =
      benchmark::Counter(static_cast<double>(r.states) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveHardestShippedStage)->Unit(benchmark::kMillisecond);

// As the content test measures it: until the rules of its place are settled.
void BM_MeasureHardestShippedStageAsChecked(benchmark::State& state) {
  // The rules depend on a stage's place in the packs, which is why the search kept its channel and
  // index as well as its boards.
  const Hardest& h = FindHardest();
  StageRules::Requirements req = LevelPacks::Requirements(h.channel, h.stageIdx);
  req.starsMatter = false;
  StageMeasures m;
  for (auto _ : state) {
    // The callback looks at the measures so far and says whether they already decide the
    // requirements. It captures req by reference, so req is completed before the loop and left
    // alone during it.
    m = StageAnalysis::Measure(h.quiz, &h.answer, LevelPacks::ShippedAnalysisLimits(),
                               [&](const StageMeasures& x) { return StageRules::Decided(x, req); });
    benchmark::DoNotOptimize(m.traps);
  }
  state.SetLabel(h.name + " depth " + std::to_string(m.depthSearched));
  state.counters["positions"] = static_cast<double>(m.reachable);
  state.counters["positions/s"] = benchmark::Counter(
      static_cast<double>(m.reachable) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasureHardestShippedStageAsChecked)->Unit(benchmark::kMillisecond);

// As `levels report` measures it: to the shipped bound.
void BM_MeasureHardestShippedStageToTheBound(benchmark::State& state) {
  const Hardest& h = FindHardest();
  StageMeasures m;
  for (auto _ : state) {
    // The same call without the callback, so nothing here tells the analysis that the requirements
    // are settled. The difference from the benchmark above shows what stopping early saves.
    m = StageAnalysis::Measure(h.quiz, &h.answer, LevelPacks::ShippedAnalysisLimits());
    benchmark::DoNotOptimize(m.traps);
  }
  state.counters["positions"] = static_cast<double>(m.reachable);
  state.counters["positions/s"] = benchmark::Counter(
      static_cast<double>(m.reachable) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasureHardestShippedStageToTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
