#include "levels/PackSelection.h"

#include <cmath>

#include "levels/LevelPacks.h"

namespace firelane::PackSelection {

double Score(const StageMeasures& m, const StageStructureMeasures& s, int stageIdx) {
  if (!s.valid) return -1000;
  const double flaw = s.idlePockets > 0 || s.twoPart() ? -100 : 0;
  // Early places prefer fewer choices a slide, late ones more, so branching climbs with the
  // stage number though the par does too.
  const int mid = (LevelPacks::StagesPerPack - 1) / 2;
  const double lean = 4.0 * (stageIdx - mid) / mid;
  return flaw + 2 * std::log2(1.0 + m.traps) + lean * s.branching - 2 * s.independence +
         0.5 * std::log2(1.0 + static_cast<double>(m.positionsWithinPar));
}

std::optional<PackBuilder::Built> BestOf(const StageGenerator& generator, const StageRecipe& recipe, uint32_t seed,
                                         int maxAttempts, int candidates, int stageIdx, uint32_t& lastSeed) {
  std::optional<PackBuilder::Built> best;
  double bestScore = 0;
  int found = 0;
  lastSeed = seed;
  for (int a = 0; a < maxAttempts && found < candidates; ++a) {
    std::string reject;
    lastSeed = seed + static_cast<uint32_t>(a);
    auto stage = generator.Try(recipe, lastSeed, reject);
    if (!stage) continue;
    ++found;
    stage->attempts = a + 1;
    const StageStructureMeasures s = StageStructure::Measure(stage->quiz, recipe.analysis);
    const double score = Score(stage->measures, s, stageIdx);
    if (!best || score > bestScore) {
      bestScore = score;
      best = PackBuilder::Built{std::move(*stage), lastSeed, s};
    }
  }
  return best;
}

}  // namespace firelane::PackSelection
