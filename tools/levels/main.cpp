// Level design from the command line. `solve` and `check` read stage files; `generate` writes
// one stage from a recipe; `packs` regenerates the shipped packs, the channel table's stage
// counts, the table of measures and the curves; `report` measures the stage files as they are;
// `daily` writes the puzzle of a day; `code` and `decode` turn a stage file into its code and back.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "levels/BoardCheck.h"
#include "levels/DailyStage.h"
#include "levels/LevelPacks.h"
#include "levels/StageCode.h"
#include "levels/StageFiles.h"
#include "Packs.h"
#include "Readable.h"
#include "Report.h"

using namespace firelane;
using levels::Readable;

namespace {

// The source folder is compiled in, so the default paths work from whatever folder the tool is
// started in.
const std::string Excels = std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels";

// A negative parThreeStars means that no three-star solution was found, and exhausted tells how
// much that proves. When every reachable position was searched there is none; otherwise the search
// only ran into its bound, and higher limits might still find one.
std::string Describe(const SolveResult& r) {
  std::ostringstream o;
  o << "par " << r.parAnyRoad << " (road with " << r.anyRoadStars << " stars), three stars " << r.parThreeStars
    << ", " << r.states << " positions, depth " << r.depthSearched << (r.exhausted ? " (all reachable)" : "");
  if (r.parThreeStars < 0)
    o << (r.exhausted ? ": no three-star solution exists" : ": no three-star solution within the bound");
  return o.str();
}

// Writes each slide as a pair of cells, x before y: a piece moved from x 1, y 2 to x 1, y 3 gives
// "(1,2)->(1,3) ". The order is that of threeStarSlides.
std::string SlidesText(const SolveResult& r) {
  std::string s;
  for (auto& [from, to] : r.threeStarSlides)
    s += "(" + std::to_string(from.x) + "," + std::to_string(from.y) + ")->(" + std::to_string(to.x) + "," +
         std::to_string(to.y) + ") ";
  return s;
}

// Fills both boards from one stage file, or prints the reason and returns false. Callers use the
// boards only after true. Readable prints its own message, so that path returns at once, while a
// layout without rows skips the parsing and shares the message below.
bool Load(const TileCatalogue& cat, const std::string& path, BoardState& answer, BoardState& quiz) {
  if (!Readable(path)) return false;
  const StageLayout layout = StageFiles::ReadLayout(path);
  std::string error;
  if (layout.empty()) error = "no rows";
  if (error.empty() && ReadStageBoards(layout, cat.lookup(), answer, quiz, error)) return true;
  std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace

// Runs in three steps: declare the subcommands with their options, parse, then run the block of
// the chosen subcommand. Options are bound to local variables, so the value a variable starts with
// is its default. The exit code is 0 on success, 1 when the work fails and 2 for a date that does
// not parse; bad arguments end in the parser with its own code.
int main(int argc, char** argv) {
  CLI::App app{"Firelane level tools: generate, solve and check stage files"};
  std::string catalogue = Excels + "/TileInfo.csv";
  app.add_option("--catalogue", catalogue, "Tile catalogue CSV");
  // Exactly one subcommand is needed, and the last line of main relies on this.
  app.require_subcommand(1);
  SolverLimits limits;
  // Each subcommand that searches gets the same two options, bound to the one limits object.
  // Sharing it is harmless because only one subcommand runs.
  auto addLimits = [&](CLI::App* sub) {
    sub->add_option("--max-states", limits.maxStates, "Positions searched at most")->check(CLI::Range(1, 100'000'000));
    sub->add_option("--max-depth", limits.maxDepth, "Slides searched at most")->check(CLI::Range(1, 1000));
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
  // Counts of cells are bounded by the largest board, so no sum of them overflows.
  constexpr int cells = 8 * 8;
  gen->add_option("--road", recipe.roadLength, "Road cells, start and end included")->check(CLI::Range(2, cells));
  gen->add_option("--hold-road", recipe.holdRoad, "Road pieces fixed in place")->check(CLI::Range(0, cells));
  gen->add_option("--hold-decoys", recipe.holdDecoys, "Pieces off the road fixed in place")->check(CLI::Range(0, cells));
  gen->add_option("--empties", recipe.empties, "Empty cells")->check(CLI::Range(1, cells - 1));
  gen->add_option("--min-par", recipe.minPar, "Lowest three-star par accepted")->check(CLI::Range(0, 1000));
  gen->add_option("--max-par", recipe.maxPar, "Highest three-star par accepted")->check(CLI::Range(0, 1000));
  gen->add_option("--seed", seed, "First seed tried");
  gen->add_option("--attempts", attempts, "Seeds tried at most")->check(CLI::Range(1, 1'000'000));
  gen->add_option("--out", out, "Stage file to write")->required();
  int packChannel = 0, packStage = 0;
  // Stages are numbered from 1 here and from 0 in LevelPacks. The range excludes 0, so a packStage
  // of 0 later means that the option was not given.
  auto* packStageOption =
      gen->add_option("--pack-stage", packStage, "Use the recipe of this shipped stage (1-25 of --pack-channel)")
          ->check(CLI::Range(1, LevelPacks::StagesPerPack));
  gen->add_option("--pack-channel", packChannel, "Channel of --pack-stage")
      ->check(CLI::Range(1, LevelPacks::PackCount))
      ->needs(packStageOption);
  // The lookup is by name, so this has to follow the declaration of --pack-channel. With the needs
  // above, neither option is accepted without the other.
  packStageOption->needs("--pack-channel");
  bool explain = false;
  gen->add_flag("--explain", explain, "Print why each rejected seed was rejected");
  addLimits(gen);

  // The values follow the field order of PacksOptions. Both documents are written by default; an
  // empty --doc or --curves turns one off.
  levels::PacksOptions packsOptions{Excels, std::string(FIRELANE_SOURCE_DIR) + "/docs/levels.md",
                                    std::string(FIRELANE_SOURCE_DIR) + "/docs/level-curves.md", 0, 0, 0};
  auto* packs = app.add_subcommand("packs", "Regenerate the shipped packs, the channel stage counts and the par table");
  packs->add_option("--out", packsOptions.outDir, "Folder of the stage files and ChannelInfo.csv");
  packs->add_option("--doc", packsOptions.doc, "Table of measures to write (empty: none)");
  packs->add_option("--curves", packsOptions.curves, "Curves to write (empty: none)");
  packs->add_option("--channel", packsOptions.onlyChannel, "Only this channel (no table, no channel file)")
      ->check(CLI::Range(1, LevelPacks::PackCount));
  packs->add_option("--threads", packsOptions.threads, "Stages made at once (0: one per core)")->check(CLI::Range(0, 256));
  packs->add_option("--candidates", packsOptions.candidates,
                    "Accepted stages each place chooses among by search shape (1: the first, 0: the pack's own)")
      ->check(CLI::Range(0, 1000));
  // Unlike packs, report starts with empty document paths, so it writes no file unless asked to.
  levels::ReportOptions report{Excels, "", "", LevelPacks::ShippedAnalysisLimits(), 0};
  auto* rep = app.add_subcommand("report", "The measures of every stage of the packs, and each pack's curve");
  rep->add_option("--folder", report.folder, "Folder of the stage files");
  rep->add_option("--doc", report.doc, "Also write the table here (docs/levels.md)");
  rep->add_option("--curves", report.curves, "Also write the curves here (docs/level-curves.md)");
  rep->add_option("--max-states", report.limits.maxStates, "Positions searched at most per stage")
      ->check(CLI::Range(1, 100'000'000));
  rep->add_option("--threads", report.threads, "Stages measured at once (0: one per core)")->check(CLI::Range(0, 256));
  std::string dayText, codeText, codeFile;
  auto* daily = app.add_subcommand("daily", "Write the puzzle of a day (YYYY-MM-DD)");
  daily->add_option("date", dayText, "The day, YYYY-MM-DD")->required();
  daily->add_option("--out", out, "Stage file to write")->required();
  // Stays 0 unless the option is given, as its range starts at 1.
  int mapping = 0;
  daily->add_option("--mapping", mapping, "The mapping version to make it with (default: the date's own)")
      ->check(CLI::Range(1, DailyStage::Version));
  auto* code = app.add_subcommand("code", "Print the code of a stage file");
  code->add_option("file", codeFile, "Stage file")->required();
  auto* decode = app.add_subcommand("decode", "Write the stage of a code as a stage file");
  decode->add_option("code", codeText, "Stage code")->required();
  decode->add_option("--out", out, "Stage file to write")->required();
  // Returns from main on a help request or bad arguments, so nothing below runs with half-parsed
  // options.
  CLI11_PARSE(app, argc, argv);

  if (!Readable(catalogue)) return 1;
  auto cat = StageFiles::ReadCatalogue(catalogue);
  // A catalogue whose Empty() yields nothing is refused like one that failed to read. Past this
  // point every command may dereference cat.
  if (!cat || !cat->Empty()) {
    std::fprintf(stderr, "levels: cannot read the catalogue %s\n", catalogue.c_str());
    return 1;
  }

  if (*rep) return levels::Report(*cat, report);

  if (*daily) {
    const auto day = CalendarDate::Parse(dayText);
    if (!day) {
      std::fprintf(stderr, "levels: %s is not a day from %d-01-01 to %d-12-31 written YYYY-MM-DD\n", dayText.c_str(),
                   CalendarDate::MinYear, CalendarDate::MaxYear);
      return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    // Without --mapping the overload that takes only the day chooses the version.
    const auto made = mapping ? DailyStage::Make(*cat, *day, mapping) : DailyStage::Make(*cat, *day);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!made) {
      std::fprintf(stderr, "levels: no stage for %s in %d seeds\n", day->ToString().c_str(), DailyStage::MaxSeeds);
      return 1;
    }
    if (!StageFiles::WriteLayout(out, WriteStageBoards(made->stage.answer, made->stage.quiz))) {
      std::fprintf(stderr, "levels: cannot write %s\n", out.c_str());
      return 1;
    }
    const auto& m = made->stage.measures;
    std::printf("%s: %s, %dx%d, par %d, three stars %d, seed %u (%d seeds passed over), %.0f ms\n", out.c_str(),
                day->ToString().c_str(), made->stage.quiz.size(), made->stage.quiz.size(), m.par, m.parThreeStars,
                made->seed, made->fallbacks, ms);
    return 0;
  }

  if (*code) {
    BoardState answer, quiz;
    if (!Load(*cat, codeFile, answer, quiz)) return 1;
    const auto text = StageCode::Encode(answer, quiz);
    // Not every board has a code, so the result is tested before it is printed.
    if (!text) {
      std::fprintf(stderr, "%s: the stage has a tile or a star count no code can hold\n", codeFile.c_str());
      return 1;
    }
    std::printf("%s\n", text->c_str());
    return 0;
  }

  if (*decode) {
    BoardState answer, quiz;
    std::string error;
    // The code is decoded and judged under the shipped limits before the output is opened, so a
    // refused code leaves an existing file as it was.
    if (!StageCode::DecodePlayable(codeText, *cat, LevelPacks::ShippedLimits(), answer, quiz, error)) {
      std::fprintf(stderr, "levels: %s\n", error.c_str());
      return 1;
    }
    if (!StageFiles::WriteLayout(out, WriteStageBoards(answer, quiz))) {
      std::fprintf(stderr, "levels: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%s: a %dx%d stage\n", out.c_str(), quiz.size(), quiz.size());
    return 0;
  }

  if (*solve || *check) {
    // A bad file is counted and the loop goes on. With three files of which the second fails, the
    // other two are still reported and the exit code is 1.
    int failed = 0;
    for (auto& f : files) {
      BoardState answer, quiz;
      if (!Load(*cat, f, answer, quiz)) {
        ++failed;
        continue;
      }
      if (*check) {
        // A result here is a problem found; the file then counts as failed and is not solved.
        if (auto problem = BoardCheck::Check(answer, quiz)) {
          std::printf("%s: %s\n", f.c_str(), problem->c_str());
          ++failed;
          continue;
        }
      }
      const auto t0 = std::chrono::steady_clock::now();
      // The search starts from the quiz board, the one the player gets; the answer board plays no
      // part in it.
      const SolveResult r = StageSolver::Solve(quiz, limits);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // A road alone is not enough: a board without a three-star solution inside the limits fails
      // under solve as well as check.
      if (!r.valid || r.parThreeStars < 0) ++failed;
      std::printf("%s: %s, %.0f ms\n", f.c_str(), r.valid ? Describe(r).c_str() : "not a solvable board", ms);
      if (showSlides && r.parThreeStars >= 0) std::printf("  %s\n", SlidesText(r).c_str());
    }
    return failed ? 1 : 0;
  }

  if (*gen) {
    recipe.limits = limits;
    if (packStage > 0) {
      // Replaces the whole recipe, so shape options such as --size have no effect beside
      // --pack-stage. Stage 1 becomes index 0 and stage 25 index 24.
      recipe = LevelPacks::Recipe(packChannel, packStage - 1);
      // The stage's own seed is used only when --seed is absent. The count is asked because the
      // value alone cannot tell a typed 1 from the default.
      if (!gen->count("--seed")) seed = LevelPacks::Seed(packChannel, packStage - 1);
    }
    std::optional<GeneratedStage> stage;
    if (explain) {
      std::map<std::string, int> reasons;
      const auto t0 = std::chrono::steady_clock::now();
      // Stops at the first accepted stage. Attempt a tries seed + a, so seed 5 goes on with 6 and
      // 7; the sum is unsigned and wraps past the largest value to 0.
      for (int a = 0; a < attempts && !stage; ++a) {
        std::string reject;
        stage = StageGenerator(*cat).Try(recipe, seed + static_cast<uint32_t>(a), reject);
        // The loop counts from 0 but the attempt is reported from 1.
        if (stage) stage->attempts = a + 1;
        else {
          // Digits are masked so that reasons differing only in their numbers are counted
          // together: "12 of 30" and "15 of 40" both become "## of ##". The number of digits still
          // matters, so "9 of 30" gets a line of its own.
          for (char& ch : reject)
            if (ch >= '0' && ch <= '9') ch = '#';
          ++reasons[reject];
        }
      }
      // The map sorts the lines by their text, not by their count. They are printed even when a
      // stage was accepted in the end.
      for (auto& [why, count] : reasons) std::printf("%5d  %s\n", count, why.c_str());
      std::printf("%.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    } else {
      stage = StageGenerator(*cat).Generate(recipe, seed, attempts);
    }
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

  // Only packs is left, since each other subcommand has returned above.
  return levels::Packs(*cat, packsOptions);
}
