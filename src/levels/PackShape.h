#pragma once
// Whether a pack's difficulty comes from search rather than length: the shape of each stage's
// search (branching, freely interleaved parts, idle pockets, two-part boards) and a line per
// pack that sums up the figures the pack rules judge.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "levels/LevelReport.h"

namespace firelane::PackShape {

// Fills each loaded row's structure from its stage file.
void MeasureStructure(std::vector<LevelReport::Row>& rows, const std::string& folder, const TileCatalogue& catalogue,
                      const AnalysisLimits& limits, int threads);

// Spearman rank correlation of the stage number with each stage's branching; 0 for fewer than
// two stages.
double BranchingTrend(const std::vector<const LevelReport::Row*>& pack);
size_t MedianWithinPar(const std::vector<const LevelReport::Row*>& pack);

// What a pack whose difficulty comes from search must show, beyond its curve.
struct SearchRules {
  int minTrapStages = 8;  // stages with a trap, and more than in the pack before when it keeps these rules
  int maxTwoPart = 2;     // boards that are two puzzles side by side
  bool branchingClimbs = true;  // branching does not fall with the stage number
};
// The problems of one pack, rows in play order; `previous`, when given, is the pack before it and
// `previousRuled` says whether that pack keeps these rules too (then it must have fewer traps).
std::vector<std::string> CheckPack(const std::vector<const LevelReport::Row*>& pack,
                                   const std::vector<const LevelReport::Row*>* previous, bool previousRuled,
                                   const SearchRules& rules = {});

// Every problem of each pack, by channel: each stage against the rules of its place, the pack's
// curve and, for the packs `ruled` holds to them, the search rules above (the pack before is
// `previous` when it is ruled too). Rows need their structure measured.
std::map<int, std::vector<std::string>> PackProblems(const std::vector<LevelReport::Row>& rows,
                                                     const std::function<bool(int channel)>& ruled);

// The per-pack summary and a table of each stage's search shape, as markdown.
std::string SummaryTable(const std::vector<LevelReport::Row>& rows);
std::string StructureDocument(const std::vector<LevelReport::Row>& rows);

}  // namespace firelane::PackShape
