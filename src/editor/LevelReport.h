#pragma once
// The measures of every stage of the packs, gathered on several threads, and the two documents
// made of them: the table of measures and the difficulty curve of each pack.
#include <string>
#include <vector>

#include "editor/StageAnalysis.h"
#include "editor/TileCatalogue.h"

namespace firelane::LevelReport {

struct Row {
  int channel = 0;
  int stageIdx = 0;
  std::string name;  // the stage file name without extension
  bool loaded = false;
  std::string error;  // why the file could not be read
  StageMeasures measures;
};

// Calls f(i) for i in [0, count) on up to `threads` threads (at least one).
void ParallelFor(int count, int threads, const std::function<void(int)>& f);

// Reads and measures the stage files of every pack from `folder`.
std::vector<Row> MeasureFolder(const std::string& folder, const TileCatalogue& catalogue, const AnalysisLimits& limits,
                               int threads, const StageAnalysis::Enough& enough = {});

// One table row: "| Stage_01_05 * | par | three-star par | hint par | ... |".
std::string TableRow(const Row& row);
std::string TableHeader();
// The whole table document, one section per pack.
std::string TableDocument(const std::vector<Row>& rows, const AnalysisLimits& limits);
// A bar per stage of each pack's difficulty, as text.
std::string CurvesDocument(const std::vector<Row>& rows);

}  // namespace firelane::LevelReport
