#include "levels/PackSelection.h"

#include <cmath>

#include "levels/LevelPacks.h"

namespace firelane::PackSelection {
namespace {

bool Flawed(const StageStructureMeasures& s) { return !s.valid || s.idlePockets > 0 || s.twoPart(); }

}  // namespace

double Score(const StageMeasures& m, const StageStructureMeasures& s, int stageIdx, bool aimed) {
  if (!s.valid) return -1000;
  const double flaw = Flawed(s) ? -100 : 0;
  // Larger than every other term can differ between two stages of one place; the finale wants
  // the most positions within par first, as every place made again must stay below it.
  const bool finale = stageIdx == LevelPacks::StagesPerPack - 1;
  const double trapped = aimed && !finale && m.traps > 0 ? 40 : 0;
  // Traps make the stages around a hard one harder too; without this lean the curve is mended
  // round after round.
  const double withinPar = std::log2(1.0 + static_cast<double>(m.positionsWithinPar));
  double peak = 0;
  if (aimed && LevelPacks::IsHardStage(stageIdx)) peak += 2 * m.difficulty();
  if (aimed && finale) peak += 2 * withinPar;
  // Early places prefer fewer choices a slide, late ones more, so branching climbs with the
  // stage number though the par does too.
  const int mid = (LevelPacks::StagesPerPack - 1) / 2;
  const double lean = 4.0 * (stageIdx - mid) / mid;
  return flaw + trapped + peak + 2 * std::log2(1.0 + m.traps) + lean * s.branching - 2 * s.independence +
         0.5 * withinPar;
}

std::optional<PackBuilder::Built> BestOf(const StageGenerator& generator, const StageRecipe& recipe, uint32_t seed,
                                         int maxAttempts, const Choice& choice, int stageIdx, uint32_t& lastSeed) {
  std::optional<PackBuilder::Built> best;
  double bestScore = 0;
  bool bestTrapped = false;
  int found = 0;
  lastSeed = seed;
  auto enough = [&] {
    if (found < choice.candidates) return false;
    return bestTrapped || found >= choice.huntUpTo;
  };
  for (int a = 0; a < maxAttempts && !enough(); ++a) {
    std::string reject;
    lastSeed = seed + static_cast<uint32_t>(a);
    auto stage = generator.Try(recipe, lastSeed, reject);
    if (!stage) continue;
    ++found;
    // Past the first candidates only a stage with a trap can win, so the rest need no shape.
    if (found > choice.candidates && stage->measures.traps == 0) continue;
    stage->attempts = a + 1;
    const StageStructureMeasures s = StageStructure::Measure(stage->quiz, recipe.analysis);
    const bool over = (choice.below > 0 && stage->measures.positionsWithinPar >= choice.below) ||
                      stage->measures.positionsWithinPar < choice.atLeast;
    // Below a flaw's cost, so a pocket is not the price of fewer positions.
    const double score = Score(stage->measures, s, stageIdx, choice.aimed) - (over ? 50 : 0);
    if (!best || score > bestScore) {
      bestScore = score;
      bestTrapped = stage->measures.traps > 0 && !Flawed(s) && !over;
      best = PackBuilder::Built{std::move(*stage), lastSeed, s};
    }
  }
  return best;
}

}  // namespace firelane::PackSelection
