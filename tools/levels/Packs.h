#pragma once
// `levels packs`: regenerates the shipped packs, the channel table's stage counts, the table of
// measures and the curves.
#include <string>

#include "levels/TileCatalogue.h"

namespace levels {

struct PacksOptions {
  std::string outDir;   // stage files and ChannelInfo.csv
  std::string doc;      // table of measures; empty: none
  std::string curves;   // curves; empty: none
  int onlyChannel = 0;  // only this channel: no channel file, table or curves
  int threads = 0;      // 0: one per core
  int candidates = 0;   // accepted stages each place chooses among by search shape; 0: the pack's own
};

int Packs(const firelane::TileCatalogue& catalogue, const PacksOptions& options);

}  // namespace levels
