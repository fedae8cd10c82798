#pragma once
// How a stage's search is shaped rather than how long it is: how many slides branch from each
// position on the way to the three-star par, how freely a shortest three-star clear can be
// reordered (parts that interleave freely multiply its orders), and which regions of the board
// a shortest clear does without.
#include "levels/StageAnalysis.h"

namespace firelane {

struct StageStructureMeasures {
  bool valid = false;       // the three-star par was reached within the limits
  // Effective branching per slide: the b with 1 + b + ... + b^(par3 - 1) = positions within par.
  double branching = 0;
  double orders = 0;        // shortest three-star move orders (as a double: they run to millions)
  // log(orders) / log(par3!): 0 for one forced line, 1 when par3 single slides go in any order.
  double independence = 0;
  int regions = 0;          // groups of cells that tiles slide among and that hold an empty cell
  int idlePockets = 0;      // starless regions of 2-10 cells whose freezing changes neither par
  int neededRegions = 0;    // regions whose freezing changes the three-star par
  // The slides of each empty cell on a shortest clear go in any interleaving of the two.
  bool interleaved = false;
  bool twoPart() const { return neededRegions >= 2 || interleaved; }
};

namespace StageStructure {

StageStructureMeasures Measure(const BoardState& quiz, const AnalysisLimits& limits);

}  // namespace StageStructure
}  // namespace firelane
