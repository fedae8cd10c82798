#pragma once
// Makes stages: a road from start to end through three stars among decoys, hold tiles and empty
// cells, and a quiz made from it by the player's own slides. A stage is kept only when its
// three-star par lies in the range asked for and its measures pass the recipe's requirements;
// its answer is then the end of a shortest three-star clear, so the hint shows the best road.
#include <cstdint>
#include <optional>
#include <string>

#include "levels/StageRules.h"
#include "levels/StageSolver.h"
#include "levels/TileCatalogue.h"

namespace firelane {

struct StageRecipe {
  int size = 4;           // board side
  int roadLength = 8;     // road cells, start and end included
  int holdRoad = 0;       // road pieces fixed in place
  int holdDecoys = 0;     // pieces off the road fixed in place
  int empties = 1;        // empty cells
  int minPar = 1;         // accepted three-star par, inclusive
  int maxPar = 100;
  StageRules::Requirements require;
  // The backward search that scrambles the answer into a quiz: how many slides deep it looks
  // and how many positions it keeps (0: as far as maxPar, within the analysis's bound).
  int scrambleDepth = 0;
  size_t scrambleStates = 0;
  AnalysisLimits analysis;  // the search that measures each try
  SolverLimits limits;      // the search for the solution of an accepted stage
};

struct GeneratedStage {
  BoardState answer;
  BoardState quiz;
  SolveResult solve;
  StageMeasures measures;
  int scrambleSlides = 0;
  int attempts = 0;
};

class StageGenerator {
 public:
  explicit StageGenerator(const TileCatalogue& catalogue) : m_catalogue(catalogue) {}

  // One stage from one seed; nothing, with the reason, when it is rejected. `searched`, when
  // given, is raised by the positions the try's searches found, a measure of its work that is
  // the same on every device.
  std::optional<GeneratedStage> Try(const StageRecipe& recipe, uint32_t seed, std::string& reject,
                                    size_t* searched = nullptr) const;
  // Tries the seeds seed, seed + 1, ... until one is accepted or maxAttempts are used.
  std::optional<GeneratedStage> Generate(const StageRecipe& recipe, uint32_t seed, int maxAttempts) const;
  // The measures of a quiz as a try judges them: searched until the rules are settled or the
  // three-star par leaves the recipe's range.
  static StageMeasures Measure(const StageRecipe& recipe, const BoardState& quiz, BoardState* bestClear);
  // The most positions one try's searches can keep (what `searched` grows by at most).
  static size_t MostPositions(const StageRecipe& recipe);
  // A small stage of any board size for looking at a board: a road through half the cells, a
  // few empty cells, a short three-star clear.
  static StageRecipe Quick(int size);

 private:
  const TileCatalogue& m_catalogue;
};

}  // namespace firelane
