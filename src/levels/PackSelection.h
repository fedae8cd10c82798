#pragma once
// Choosing among several accepted stages for one place of a pack, by how the stage's search is
// shaped: traps to plan around, more slides weighed at each step as the pack goes on, no idle
// pocket, no two puzzles side by side, no parts that interleave freely.
#include <optional>

#include "levels/PackBuilder.h"

namespace firelane::PackSelection {

struct Choice {
  int candidates = 1;         // accepted stages compared
  // A stage with a trap beats any without (unless it has a flaw), and the hard places lean to
  // the hardest candidates, the finale to the most positions within par.
  bool aimed = false;
  // Above `candidates`: go on to this many accepted stages until one without a flaw has a trap.
  int huntUpTo = 0;
  // Above 0: a stage with this many positions within par or more loses to any with fewer (a
  // place made again because it had as many as the finale).
  size_t below = 0;
  // Above 0: likewise a stage with fewer positions within par than this loses to any with more.
  size_t atLeast = 0;
};

// How well a stage suits place `stageIdx` of a pack; a stage with an idle pocket or two parts
// scores far below any other. `aimed` as in Choice.
double Score(const StageMeasures& m, const StageStructureMeasures& s, int stageIdx, bool aimed = false);

// The best scoring of the accepted stages from seed, seed + 1, ... (within maxAttempts seeds)
// as `choice` asks, with its seed; `lastSeed` is the last seed tried. Nothing when none is
// accepted.
std::optional<PackBuilder::Built> BestOf(const StageGenerator& generator, const StageRecipe& recipe, uint32_t seed,
                                         int maxAttempts, const Choice& choice, int stageIdx, uint32_t& lastSeed);

}  // namespace firelane::PackSelection
