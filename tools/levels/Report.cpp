/*
 * Measures the stage files of every pack and reports on them. Each expected file is first tested
 * for readability, and one that cannot be read ends the run before any measuring. The measured
 * rows then feed the printed table, the optional documents and the pack rules, in that order.
 * Stages that fail to load are counted on the way and decide the exit code at the end.
 */
#include "Report.h"

#include <cstdio>
#include <fstream>
#include <thread>

#include "Readable.h"
#include "rules/CSVChannelInfo.h"
#include "levels/LevelPacks.h"
#include "levels/LevelReport.h"
#include "levels/PackShape.h"

using namespace firelane;

namespace levels {
namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream o(path, std::ios::binary);
  o << text;
  return static_cast<bool>(o);
}

}  // namespace

int Report(const TileCatalogue& catalogue, const ReportOptions& options) {
  const int threads = options.threads > 0 ? options.threads : LevelReport::UsableCores();
  int unreadable = 0;
  // Channels count from 1 and stages from 0. The loop runs to its end so that one run names every
  // unreadable file.
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i)
      unreadable += Readable(options.folder + "/" + CSVChannelInfo::GetStageTileInfoFileName(c, i) + ".csv") ? 0 : 1;
  if (unreadable) return 1;
  auto rows = LevelReport::MeasureFolder(options.folder, catalogue, options.limits, threads);
  // Works on the rows MeasureFolder returned, so it has to come after it.
  PackShape::MeasureStructure(rows, options.folder, catalogue, options.limits, threads);
  int failed = 0;
  for (auto& r : rows)
    if (!r.loaded) {
      std::fprintf(stderr, "%s: %s\n", r.name.c_str(), r.error.c_str());
      ++failed;
    }
  const std::string table = LevelReport::TableDocument(rows, options.limits) + PackShape::StructureDocument(rows);
  std::fputs(table.c_str(), stdout);
  if (!options.doc.empty() && !WriteText(options.doc, table)) {
    std::fprintf(stderr, "levels: cannot write %s\n", options.doc.c_str());
    return 1;
  }
  if (!options.curves.empty() && !WriteText(options.curves, LevelReport::CurvesDocument(rows))) {
    std::fprintf(stderr, "levels: cannot write %s\n", options.curves.c_str());
    return 1;
  }
  // Every pack from the third is judged by the search rules, so a pack made elsewhere can be
  // checked before it ships; the result is not part of the table.
  std::printf("\n## Pack rules\n\n");
  for (auto& [c, problems] : PackShape::PackProblems(rows, [](int c) { return c >= 3; })) {
    std::printf("- Channel %d: %s\n", c, problems.empty() ? "every rule holds" : "");
    for (auto& p : problems) std::printf("  - %s\n", p.c_str());
  }
  // Broken pack rules are only printed; they leave the exit code alone.
  return failed ? 1 : 0;
}

}  // namespace levels
