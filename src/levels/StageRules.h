#pragma once
// What a stage must offer before it ships, judged on its measures: every empty cell in play,
// (almost) every movable tile able to move, a choice of first moves, room to explore, clears
// short of three stars that are real alternatives, a hint that shows the best road, and pars
// that do not let the stage be finished in a handful of slides. A pack adds its curve.
#include <string>
#include <vector>

#include "levels/StageAnalysis.h"

namespace firelane::StageRules {

struct Requirements {
  size_t minReachable = 0;     // positions the quiz must reach at least
  int maxFrozenPercent = 0;    // movable tiles that may never slide, in percent of them
  int minFirstMoves = 2;
  bool needImperfect = true;   // some clear short of three stars exists
  bool starsMatter = false;    // a clear short of three stars is shorter than the three-star par
  int minTraps = 0;
  // The par is at least this share of the three-star par, in percent: no short escape.
  int minParPercent = 50;
  int hintSlack = 1;           // the hint's road takes at most this many slides more than par
};

// The problems of one stage, in a fixed order; empty when it passes.
std::vector<std::string> Check(const StageMeasures& m, const Requirements& req);
// The measures settle every rule: the search went past the three-star par and the rules that
// more searching could still satisfy are satisfied. A search may stop here.
bool Decided(const StageMeasures& m, const Requirements& req);

struct PackRules {
  int minStarsMatter = 13;  // stages where the stars are a real choice
  int hardEvery = 5;        // every fifth stage is a hard one
};
// The problems of a pack's curve, stage measures in play order: the finale the hardest, each
// hard stage harder than the stages since the last one and no later stage easier than half of
// it, the others of each run in rising order, the stars a choice in enough stages.
std::vector<std::string> CheckPack(const std::vector<StageMeasures>& stages, const PackRules& rules);

}  // namespace firelane::StageRules
