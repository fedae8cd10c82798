/*
 * Builds the stage boards of the chosen channels, writes each as a layout file, and then brings
 * the channel table and the documents into line with them. A run for one channel ends after its
 * stage files, because the later steps cover the whole set. In a full run the stage counts are
 * updated first; then the folder is read back and measured, and those rows feed the printed
 * summary, the table and the curves. The first step that fails ends the run with exit code 1, and
 * files already written stay.
 */
#include "Packs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>

#include "rules/CSVChannelInfo.h"
#include "levels/LevelPacks.h"
#include "levels/LevelReport.h"
#include "levels/PackBuilder.h"
#include "levels/StageFiles.h"
#include "Readable.h"

using namespace firelane;

namespace levels {
namespace {

// Replaces the stage count of every channel row; the other columns stay as they are.
bool SetStageCounts(const std::string& path, int count) {
  // The whole table is rebuilt in memory before the same path is opened for writing, so an
  // unreadable table is refused before anything is changed.
  if (!Readable(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line, out;
  while (std::getline(in, line)) {
    // a, b and c are the first three commas; once one is missing, the later ones stay npos too and
    // the row is copied unchanged.
    const size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1);
    const size_t c = b == std::string::npos ? b : line.find(',', b + 1);
    int key = 0;
    // The third column is swapped, between commas b and c. With count 25, "1,Forest,20,x" becomes
    // "1,Forest," + "25" + ",x". Rows that do not start with a number from 1 to PackCount, such as
    // a heading, are kept.
    if (c != std::string::npos && std::sscanf(line.c_str(), "%d", &key) == 1 && key >= 1 && key <= LevelPacks::PackCount)
      line = line.substr(0, b + 1) + std::to_string(count) + line.substr(c);
    out += line + "\n";
  }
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

// Par range, three-star par range, stages where the stars matter, reachable range, per pack.
void PrintSummary(const std::vector<LevelReport::Row>& rows) {
  std::printf("| Channel | Par | Three-star par | Stars matter | Traps > 0 | Reachable | Difficulty |\n");
  for (int c = 1; c <= LevelPacks::PackCount; ++c) {
    // Each pair is a minimum and a maximum that start the wrong way round, so the first loaded row
    // sets both.
    int par[2] = {999, -1}, par3[2] = {999, -1}, matter = 0, trapped = 0;
    size_t reach[2] = {SIZE_MAX, 0};
    double diff[2] = {1e9, -1};
    bool capped = false;
    for (auto& r : rows) {
      if (r.channel != c || !r.loaded) continue;
      const StageMeasures& m = r.measures;
      par[0] = std::min(par[0], m.par), par[1] = std::max(par[1], m.par);
      par3[0] = std::min(par3[0], m.parThreeStars), par3[1] = std::max(par3[1], m.parThreeStars);
      reach[0] = std::min(reach[0], m.reachable), reach[1] = std::max(reach[1], m.reachable);
      diff[0] = std::min(diff[0], m.difficulty()), diff[1] = std::max(diff[1], m.difficulty());
      // One stage whose search was not exhaustive is enough to print "+" after the pack's
      // reachable range, since its count is then only a lower bound.
      capped |= !m.exhausted;
      matter += m.starsMatter() ? 1 : 0;
      trapped += m.traps > 0 ? 1 : 0;
    }
    // The maximum is still -1 when the channel had no loaded row, and the starting values must not
    // be printed as a range.
    if (par[1] < 0) continue;
    std::printf("| %d | %d-%d | %d-%d | %d | %d | %zu-%zu%s | %.1f-%.1f |\n", c, par[0], par[1], par3[0], par3[1], matter,
                trapped, reach[0], reach[1], capped ? "+" : "", diff[0], diff[1]);
  }
}

}  // namespace

int Packs(const TileCatalogue& catalogue, const PacksOptions& o) {
  const int threads = o.threads > 0 ? o.threads : LevelReport::UsableCores();
  std::vector<int> channels;
  for (int c = 1; c <= LevelPacks::PackCount; ++c)
    if (!o.onlyChannel || c == o.onlyChannel) channels.push_back(c);
  std::vector<std::vector<PackBuilder::Built>> packs;
  std::string error;
  // Each progress line is flushed at once, so it shows during a long build even when the output
  // goes to a pipe.
  const bool built = PackBuilder::Build(catalogue, channels, threads, packs, error, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  if (!built) {
    std::fprintf(stderr, "levels: %s\n", error.c_str());
    return 1;
  }
  // packs[p] holds the stages of channels[p], which differs from channel p + 1 when only one
  // channel is built. The stage index passed to the file name is zero-based.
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
  if (o.onlyChannel) return 0;
  if (!SetStageCounts(o.outDir + "/ChannelInfo.csv", LevelPacks::StagesPerPack)) {
    std::fprintf(stderr, "levels: cannot update %s/ChannelInfo.csv\n", o.outDir.c_str());
    return 1;
  }
  // The documents measure the files as written, exactly as `levels report` does.
  const AnalysisLimits limits = LevelPacks::ShippedAnalysisLimits();
  const auto rows = LevelReport::MeasureFolder(o.outDir, catalogue, limits, threads);
  PrintSummary(rows);
  if (!o.doc.empty() && !WriteText(o.doc, LevelReport::TableDocument(rows, limits))) return 1;
  if (!o.curves.empty() && !WriteText(o.curves, LevelReport::CurvesDocument(rows))) return 1;
  return 0;
}

}  // namespace levels
