// Level design from the command line. `solve` and `check` read stage files; `generate` writes
// one stage from a recipe; `packs` regenerates the shipped packs, the channel table's stage
// counts and the table of pars.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "editor/BoardCheck.h"
#include "editor/LevelPacks.h"
#include "editor/StageFiles.h"
#include "platform/storage/SafeFile.h"

using namespace firelane;

namespace {

const std::string Excels = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels";

// A table is a few kilobytes; a folder, a device or a huge file is refused with its reason.
constexpr std::size_t kMaxTableBytes = 1 << 20;

bool Readable(const std::string& path) {
  const auto read = engine::SafeFile::ReadRegular(path, kMaxTableBytes);
  if (read.ok()) return true;
  std::fprintf(stderr, "levels: cannot read %s: %s\n", path.c_str(), read.absent ? "no such file" : read.error.c_str());
  return false;
}

std::string Describe(const SolveResult& r) {
  std::ostringstream o;
  o << "par " << r.parAnyRoad << " (road with " << r.anyRoadStars << " stars), three stars " << r.parThreeStars
    << ", " << r.states << " positions, depth " << r.depthSearched << (r.exhausted ? " (all reachable)" : "");
  if (r.parThreeStars < 0)
    o << (r.exhausted ? ": no three-star solution exists" : ": no three-star solution within the bound");
  return o.str();
}

std::string SlidesText(const SolveResult& r) {
  std::string s;
  for (auto& [from, to] : r.threeStarSlides)
    s += "(" + std::to_string(from.x) + "," + std::to_string(from.y) + ")->(" + std::to_string(to.x) + "," +
         std::to_string(to.y) + ") ";
  return s;
}

bool Load(const TileCatalogue& cat, const std::string& path, EditorBoard& answer, EditorBoard& quiz) {
  if (!Readable(path)) return false;
  const StageLayout layout = StageFiles::ReadLayout(path);
  std::string error;
  if (layout.empty()) error = "no rows";
  if (error.empty() && ReadStageBoards(layout, cat.lookup(), answer, quiz, error)) return true;
  std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  return false;
}

// Replaces the stage count of every channel row; the other columns stay as they are.
bool SetStageCounts(const std::string& path, int count) {
  if (!Readable(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line, out;
  while (std::getline(in, line)) {
    const size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1);
    const size_t c = b == std::string::npos ? b : line.find(',', b + 1);
    int key = 0;
    if (c != std::string::npos && std::sscanf(line.c_str(), "%d", &key) == 1 && key >= 1 && key <= LevelPacks::PackCount)
      line = line.substr(0, b + 1) + std::to_string(count) + line.substr(c);
    out += line + "\n";
  }
  in.close();
  std::ofstream o(path, std::ios::binary);
  o << out;
  return static_cast<bool>(o);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Firelane level tools: generate, solve and check stage files"};
  std::string catalogue = Excels + "/TileInfo.csv";
  app.add_option("--catalogue", catalogue, "Tile catalogue CSV");
  app.require_subcommand(1);
  SolverLimits limits;
  auto addLimits = [&](CLI::App* sub) {
    sub->add_option("--max-states", limits.maxStates, "Positions searched at most");
    sub->add_option("--max-depth", limits.maxDepth, "Slides searched at most");
  };

  std::vector<std::string> files;
  auto* solve = app.add_subcommand("solve", "Fewest slides to a road and to a three-star road");
  solve->add_option("files", files, "Stage files")->required();
  bool showSlides = false;
  solve->add_flag("--slides", showSlides, "Print a shortest three-star solution");
  addLimits(solve);

  auto* check = app.add_subcommand("check", "The editor's save checks and a three-star solution");
  check->add_option("files", files, "Stage files")->required();
  addLimits(check);

  StageRecipe recipe;
  uint32_t seed = 1;
  int attempts = 200;
  std::string out;
  auto* gen = app.add_subcommand("generate", "Write one stage made from a recipe");
  gen->add_option("--size", recipe.size, "Board side")->check(CLI::Range(4, 8));
  gen->add_option("--road", recipe.roadLength, "Road cells, start and end included");
  gen->add_option("--hold-road", recipe.holdRoad, "Road pieces fixed in place");
  gen->add_option("--hold-decoys", recipe.holdDecoys, "Pieces off the road fixed in place");
  gen->add_option("--empties", recipe.empties, "Empty cells")->check(CLI::PositiveNumber);
  gen->add_option("--min-par", recipe.minPar, "Lowest three-star par accepted");
  gen->add_option("--max-par", recipe.maxPar, "Highest three-star par accepted");
  gen->add_option("--seed", seed, "First seed tried");
  gen->add_option("--attempts", attempts, "Seeds tried at most");
  gen->add_option("--out", out, "Stage file to write")->required();
  addLimits(gen);

  std::string outDir = Excels, doc = std::string(FIRELANE_SOURCE_DIR) + "/docs/levels.md";
  int onlyChannel = 0;
  auto* packs = app.add_subcommand("packs", "Regenerate the shipped packs, the channel stage counts and the par table");
  packs->add_option("--out", outDir, "Folder of the stage files and ChannelInfo.csv");
  packs->add_option("--doc", doc, "Par table to write (empty: none)");
  packs->add_option("--channel", onlyChannel, "Only this channel (no table, no channel file)");
  CLI11_PARSE(app, argc, argv);

  if (!Readable(catalogue)) return 1;
  auto cat = StageFiles::ReadCatalogue(catalogue);
  if (!cat || !cat->Empty()) {
    std::fprintf(stderr, "levels: cannot read the catalogue %s\n", catalogue.c_str());
    return 1;
  }

  if (*solve || *check) {
    int failed = 0;
    for (auto& f : files) {
      EditorBoard answer, quiz;
      if (!Load(*cat, f, answer, quiz)) {
        ++failed;
        continue;
      }
      if (*check) {
        if (auto problem = BoardCheck::Check(answer, quiz)) {
          std::printf("%s: %s\n", f.c_str(), problem->c_str());
          ++failed;
          continue;
        }
      }
      const auto t0 = std::chrono::steady_clock::now();
      const SolveResult r = StageSolver::Solve(quiz, limits);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (!r.valid || r.parThreeStars < 0) ++failed;
      std::printf("%s: %s, %.0f ms\n", f.c_str(), r.valid ? Describe(r).c_str() : "not a solvable board", ms);
      if (showSlides && r.parThreeStars >= 0) std::printf("  %s\n", SlidesText(r).c_str());
    }
    return failed ? 1 : 0;
  }

  if (*gen) {
    recipe.limits = limits;
    auto stage = StageGenerator(*cat).Generate(recipe, seed, attempts);
    if (!stage) {
      std::fprintf(stderr, "levels: no stage accepted in %d attempts\n", attempts);
      return 1;
    }
    if (!StageFiles::WriteLayout(out, WriteStageBoards(stage->answer, stage->quiz))) {
      std::fprintf(stderr, "levels: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%s: %s, %d scramble slides, attempt %d\n", out.c_str(), Describe(stage->solve).c_str(),
                stage->scrambleSlides, stage->attempts);
    return 0;
  }

  // packs
  std::string table =
      "# Level packs\n\nGenerated by `levels packs` (tools/levels); do not edit by hand. Par is the fewest slides to a\n"
      "complete road; three-star par the fewest to a complete road through all three stars (a road that\n"
      "completes earlier ends the stage, so a three-star solution never passes one). Hard stages are marked *.\n";
  StageGenerator generator(*cat);
  for (int c = 1; c <= LevelPacks::PackCount; ++c) {
    if (onlyChannel && c != onlyChannel) continue;
    const int n = LevelPacks::BoardSize(c);
    table += "\n## Channel " + std::to_string(c) + " (" + std::to_string(n) + "x" + std::to_string(n) +
             ")\n\n| Stage | Par | Three-star par | Positions searched |\n|---|---|---|---|\n";
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      auto stage = generator.Generate(LevelPacks::Recipe(c, i), LevelPacks::Seed(c, i), 999);
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      char name[32];
      std::snprintf(name, sizeof name, "Stage_%02d_%02d", c, i + 1);
      if (!stage) {
        std::fprintf(stderr, "levels: no stage accepted for %s (target %d)\n", name, LevelPacks::TargetPar(c, i));
        return 1;
      }
      if (!StageFiles::WriteLayout(outDir + "/" + name + ".csv", WriteStageBoards(stage->answer, stage->quiz))) {
        std::fprintf(stderr, "levels: cannot write %s\n", name);
        return 1;
      }
      std::printf("%s: %s, attempt %d, %.1f s\n", name, Describe(stage->solve).c_str(), stage->attempts, s);
      std::fflush(stdout);
      table += "| " + std::string(name) + (LevelPacks::IsHardStage(i) ? " *" : "") + " | " +
               std::to_string(stage->solve.parAnyRoad) + " | " + std::to_string(stage->solve.parThreeStars) + " | " +
               std::to_string(stage->solve.states) + " |\n";
    }
  }
  if (onlyChannel) return 0;
  if (!SetStageCounts(outDir + "/ChannelInfo.csv", LevelPacks::StagesPerPack)) {
    std::fprintf(stderr, "levels: cannot update %s/ChannelInfo.csv\n", outDir.c_str());
    return 1;
  }
  if (!doc.empty()) {
    std::ofstream o(doc, std::ios::binary);
    o << table;
    if (!o) return 1;
  }
  return 0;
}
