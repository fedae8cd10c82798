/*
 * Builds the stage packs for one channel or for all of them and writes each stage as a layout CSV.
 * A full run then sets the stage counts in ChannelInfo.csv, measures the written folder and
 * produces the summary and the optional documents. That order matters, because the measurements
 * read the files back from the output folder. A failure returns 1 and leaves the files already
 * written in place.
 */
#include "Packs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

#include "rules/CSVChannelInfo.h"
#include "levels/LevelPacks.h"
#include "levels/LevelReport.h"
#include "levels/PackShape.h"
#include "levels/PackBuilder.h"
#include "levels/StageFiles.h"
#include "Readable.h"

using namespace firelane;

namespace levels {
namespace {

// Replaces the stage count of every channel row; the other columns stay as they are.
bool SetStageCounts(const std::string& path, int count) {
  if (!Readable(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line, out;
  while (std::getline(in, line)) {
    // Finds the first three commas; npos carries through, so a row with fewer is copied unchanged.
    // With a count of 20, "3,name,12,x" becomes "3,name,20,x".
    const size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1);
    const size_t c = b == std::string::npos ? b : line.find(',', b + 1);
    // A header fails the number scan and keeps its text, as does a row whose key lies outside 1 to
    // PackCount.
    int key = 0;
    if (c != std::string::npos && std::sscanf(line.c_str(), "%d", &key) == 1 && key >= 1 && key <= LevelPacks::PackCount)
      line = line.substr(0, b + 1) + std::to_string(count) + line.substr(c);
    out += line + "\n";
  }
  // Opening for output truncates the file, so it must have been read completely by this point.
  in.close();
  std::ofstream o(path, std::ios::binary);
  o << out;
  return static_cast<bool>(o);
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream o(path, std::ios::binary);
  o << text;
  return static_cast<bool>(o);
}

}  // namespace

int Packs(const TileCatalogue& catalogue, const PacksOptions& o) {
  const int threads = o.threads > 0 ? o.threads : LevelReport::UsableCores();
  std::vector<int> channels;
  // An onlyChannel of 0 selects every channel.
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    if (!o.onlyChannel || c == o.onlyChannel) channels.push_back(c);
  std::vector<std::vector<PackBuilder::Built>> packs;
  std::string error;
  const bool built = PackBuilder::Build(catalogue, channels, threads, packs, error, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }, o.candidates);
  if (!built) {
    std::fprintf(stderr, "levels: %s\n", error.c_str());
    return 1;
  }
  // packs runs parallel to channels: with onlyChannel 3, packs[0] belongs to channel 3, so file
  // names must use channels[p] and not p.
  for (size_t p = 0; p < channels.size(); ++p)
    for (size_t i = 0; i < packs[p].size(); ++i) {
      const std::string name = CSVChannelInfo::GetStageTileInfoFileName(channels[p], static_cast<int>(i));
      const auto& s = packs[p][i].stage;
      if (!StageFiles::WriteLayout(o.outDir + "/" + name + ".csv", WriteStageBoards(s.answer, s.quiz))) {
        std::fprintf(stderr, "levels: cannot write %s\n", name.c_str());
        return 1;
      }
      std::printf("%s: seed %u, par %d/%d, difficulty %.1f\n", name.c_str(), packs[p][i].seed, s.measures.par,
                  s.measures.parThreeStars, s.measures.difficulty());
    }
  // The stage counts and documents cover the whole set, so a single-channel run stops here.
  if (o.onlyChannel) return 0;
  if (!SetStageCounts(o.outDir + "/ChannelInfo.csv", LevelPacks::StagesPerPack)) {
    std::fprintf(stderr, "levels: cannot update %s/ChannelInfo.csv\n", o.outDir.c_str());
    return 1;
  }
  // The documents measure the files as written, exactly as `levels report` does.
  const AnalysisLimits limits = LevelPacks::ShippedAnalysisLimits();
  auto rows = LevelReport::MeasureFolder(o.outDir, catalogue, limits, threads);
  // Works on the rows MeasureFolder returned, and the tables below are made from those same rows.
  PackShape::MeasureStructure(rows, o.outDir, catalogue, limits, threads);
  std::fputs(PackShape::SummaryTable(rows).c_str(), stdout);
  if (!o.doc.empty() && !WriteText(o.doc, LevelReport::TableDocument(rows, limits) + PackShape::StructureDocument(rows))) return 1;
  if (!o.curves.empty() && !WriteText(o.curves, LevelReport::CurvesDocument(rows))) return 1;
  return 0;
}

}  // namespace levels
