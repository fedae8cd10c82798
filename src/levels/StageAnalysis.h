#pragma once
// What a stage asks of the player, measured over the positions its quiz can reach: the pars, how
// much there is to search within the three-star par, which first moves lead anywhere, which
// clears end the stage short of three stars, and which cells and tiles ever take part. The
// search runs layer by layer and never slides on from a complete road (play ends there).
#include <cstddef>
#include <functional>

#include "rules/BoardState.h"

namespace firelane {

struct StageMeasures {
  bool valid = false;        // false: no start tile, a cell without a tile, or too many kinds of tiles
  int par = -1;              // fewest slides to any complete road; -1 none found
  int parThreeStars = -1;    // fewest slides to a complete road through all three stars
  int parImperfect = -1;     // fewest slides to a complete road missing a star
  int parHint = -1;          // fewest slides to the answer's road with all three stars (the hint's road)
  int firstMoves = 0;        // legal slides of the quiz
  int goodFirstMoves = 0;    // first slides that begin a shortest three-star clear
  size_t positionsWithinPar = 0;  // positions reachable in fewer slides than the three-star par
  // Clears short of three stars one slide away from a position on a shortest three-star route:
  // the places where following the right plan one slide carelessly ends the stage early.
  int traps = 0;
  size_t reachable = 0;      // positions found
  bool exhausted = false;    // every reachable position was found, so the counts below are exact
  int depthSearched = 0;     // every position within this many slides was found
  int emptyCells = 0;        // cells empty in the quiz
  int unreachedEmpties = 0;  // of those, cells no tile ever slides into
  int movableTiles = 0;      // tiles that are neither hold nor empty
  int frozenTiles = 0;       // of those, tiles that never slide
  bool hintKnown = false;    // an answer with a complete road was given, so parHint is looked for

  bool starsMatter() const { return par >= 0 && par < parThreeStars; }
  // A single figure for ordering stages: the three-star par, plus half a slide for each doubling
  // of the positions within par, plus one for each doubling of the traps. Rounded to tenths.
  double difficulty() const;
};

struct AnalysisLimits {
  size_t maxStates = 3'000'000;  // positions kept at most
  int maxDepth = 60;             // slides searched at most
};

class StageAnalysis {
 public:
  // Searches layer by layer while positions remain, the limits allow and `enough` (asked after
  // each complete layer) does not say the measures found so far suffice; without `enough`, to
  // the limits. Measures that need layers past the three-star par are exact once
  // SearchedPastPar holds. `answer`, when given, names the
  // hint's road; a board of another size is ignored. `bestClear`, when given, receives the
  // position at the end of a shortest three-star clear, the first found whose road is the
  // answer's when there is one, else the first found (left as it is without a clear).
  using Enough = std::function<bool(const StageMeasures&)>;
  // The three-star par is known, and so is the hint's par, or the search went a slide past the
  // three-star par without finding it.
  static bool SearchedPastPar(const StageMeasures& m);
  static StageMeasures Measure(const BoardState& quiz, const BoardState* answer, const AnalysisLimits& limits,
                               const Enough& enough = {}, BoardState* bestClear = nullptr);
};

}  // namespace firelane
