#pragma once
// The measures of every stage of the packs, gathered on several threads, and the two documents
// made of them: the table of measures and the difficulty curve of each pack.
#include <functional>
#include <string>
#include <vector>

#include "levels/StageAnalysis.h"
#include "levels/StageStructure.h"
#include "levels/TileCatalogue.h"

namespace firelane::LevelReport {

struct Row {
  int channel = 0;
  int stageIdx = 0;
  std::string name;  // the stage file name without extension
  bool loaded = false;
  std::string error;  // why the file could not be read
  StageMeasures measures;
  StageStructureMeasures structure;  // filled by PackShape::MeasureStructure
};

// The cores this process may run on (at least one).
int UsableCores();
// Calls f(i) for i in [0, count) on up to `threads` threads (at least one).
void ParallelFor(int count, int threads, const std::function<void(int)>& f);

// Reads and measures the stage files of every pack from `folder`; `enough`, when given, may end
// a stage's search early (see StageAnalysis::Measure).
using StageEnough = std::function<bool(int channel, int stageIdx, const StageMeasures&)>;
std::vector<Row> MeasureFolder(const std::string& folder, const TileCatalogue& catalogue, const AnalysisLimits& limits,
                               int threads, const StageEnough& enough = {});

// The cells of a table row that a search gives exactly once it has gone past the three-star
// par: "| Stage_01_05 * | par | three-star par | hint par | first moves | ... | difficulty |".
std::string ExactCells(const Row& row);
// The whole row: the exact cells, then those that depend on how far the search went.
std::string TableRow(const Row& row);
std::string TableHeader();
// The whole table document, one section per pack.
std::string TableDocument(const std::vector<Row>& rows, const AnalysisLimits& limits);
// A bar per stage of each pack's difficulty, as text.
std::string CurvesDocument(const std::vector<Row>& rows);

}  // namespace firelane::LevelReport
