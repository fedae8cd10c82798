#pragma once
// `levels report`: the measures of every stage file of the packs.
#include <string>

#include "levels/StageAnalysis.h"
#include "levels/TileCatalogue.h"

namespace levels {

struct ReportOptions {
  std::string folder;       // stage files
  std::string doc;          // table document to write; empty: print only
  std::string curves;       // curves document to write; empty: none
  firelane::AnalysisLimits limits;
  int threads = 0;          // 0: one per core
};

// Prints the table; writes the documents asked for. The exit code: 1 when a file cannot be read
// or a document written.
int Report(const firelane::TileCatalogue& catalogue, const ReportOptions& options);

}  // namespace levels
