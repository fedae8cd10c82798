/*
 * Measures how the search of each shipped stage is shaped, checks packs against rules on that
 * shape, and writes the results as Markdown. MeasureStructure fills the structure field of the
 * loaded rows and has to run before the checks and tables, which only read it. The rows are then
 * grouped by channel as pointers, and a pack's last row is taken as its finale, so the rows must
 * arrive in play order. PackProblems joins the stage and curve rules with CheckPack's comparison
 * against the preceding channel, while StructureDocument puts SummaryTable's one line per pack
 * ahead of the tables per stage.
 */
#include "levels/PackShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "levels/LevelPacks.h"
#include "common/Format.h"
#include "levels/StageFiles.h"

namespace firelane::PackShape {
namespace {

using Row = LevelReport::Row;

// The format must take exactly one double. Output longer than 63 characters is cut by snprintf
// rather than overrunning the buffer.
std::string Printf(const char* fmt, double a) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, a);
  return b;
}

// The packs hold pointers into the caller's rows, so that vector must outlive the map and not be
// resized meanwhile. Rows that failed to load are left out, which means no pack in the map is
// empty and back() can be used on each. Within a pack the order is that of the rows.
std::map<int, std::vector<const Row*>> ByPack(const std::vector<Row>& rows) {
  std::map<int, std::vector<const Row*>> packs;
  for (auto& r : rows)
    if (r.loaded) packs[r.channel].push_back(&r);
  return packs;
}

// Ranks count from 0 and equal values share the mean of the places they fill, so the order of ties
// cannot sway a correlation. For {5, 3, 5} the 3 gets rank 0 and both 5s get (1 + 2) / 2 = 1.5.
std::vector<double> Ranks(std::vector<double> v) {
  std::vector<size_t> order(v.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
  std::vector<double> rank(v.size());
  for (size_t i = 0; i < order.size();) {
    // i to j spans one run of equal values in sorted order; the next run starts just after it.
    size_t j = i;
    while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
    for (size_t k = i; k <= j; ++k) rank[order[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2;
    i = j + 1;
  }
  return rank;
}

}  // namespace

void MeasureStructure(std::vector<Row>& rows, const std::string& folder, const TileCatalogue& catalogue,
                      const AnalysisLimits& limits, int threads) {
  LevelReport::ParallelFor(static_cast<int>(rows.size()), threads, [&](int k) {
    // Rows are taken from the end, so the last stages start first. Each call writes only its own
    // row, which is why no lock is needed.
    Row& row = rows[rows.size() - 1 - static_cast<size_t>(k)];
    if (!row.loaded) return;
    BoardState answer, quiz;
    std::string error;
    // A board that cannot be read leaves the row's structure as it was.
    if (!ReadStageBoards(StageFiles::ReadLayout(folder + "/" + row.name + ".csv"), catalogue.lookup(), answer, quiz,
                         error))
      return;
    row.structure = StageStructure::Measure(quiz, limits);
  });
}

// Correlates ranks instead of values, so only the order of the branching counts, not its size.
// Branching of 1.2, 1.5, 1.4 over three stages ranks 0, 2, 1 against 0, 1, 2, giving 1 / sqrt(2 *
// 2) = 0.5.
double BranchingTrend(const std::vector<const Row*>& pack) {
  if (pack.size() < 2) return 0;
  std::vector<double> stage, branching;
  for (auto* r : pack) {
    stage.push_back(r->stageIdx);
    branching.push_back(r->structure.branching);
  }
  const auto a = Ranks(stage), b = Ranks(branching);
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= static_cast<double>(a.size()), mb /= static_cast<double>(b.size());
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  // When all stages share one rank a sum of squares is 0; the trend is then 0 instead of a
  // division by zero.
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

// An even count takes the upper of the two middle values: {10, 20, 30, 40} gives 30. A full pack
// of 25 takes the 13th smallest.
size_t MedianWithinPar(const std::vector<const Row*>& pack) {
  std::vector<size_t> v;
  for (auto* r : pack) v.push_back(r->measures.positionsWithinPar);
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Returns one message per broken rule, and nothing for an empty pack. The previous pack may be
// null, which drops the comparisons with it.
std::vector<std::string> CheckPack(const std::vector<const Row*>& pack, const std::vector<const Row*>* previous,
                                   bool previousRuled, const SearchRules& rules) {
  std::vector<std::string> out;
  if (pack.empty()) return out;
  auto trapStages = [](const std::vector<const Row*>& p) {
    int n = 0;
    for (auto* r : p) n += r->measures.traps > 0 ? 1 : 0;
    return n;
  };
  const int traps = trapStages(pack);
  int need = rules.minTrapStages;
  // The pack before raises the bar only if it is held to these rules itself. With a minimum of 8
  // and 10 trap stages before, this pack needs 11.
  if (previous && previousRuled) need = std::max(need, trapStages(*previous) + 1);
  if (traps < need) out.push_back(Format("traps in {0} stages (at least {1})", traps, need));
  const Row& finale = *pack.back();
  int twoPart = 0;
  for (auto* r : pack) {
    if (!r->structure.valid) out.push_back(r->name + ": no search shape measured");
    if (r->structure.idlePockets > 0) out.push_back(r->name + ": an idle pocket");
    twoPart += r->structure.twoPart() ? 1 : 0;
    // Compared by address, as the finale would otherwise tie with itself in the two checks below.
    // Those count a tie as a problem, so the finale must be strictly ahead.
    if (r == &finale) continue;
    if (r->measures.positionsWithinPar >= finale.measures.positionsWithinPar)
      out.push_back(r->name + ": as many positions within par as the finale");
    if (r->measures.parThreeStars >= finale.measures.parThreeStars)
      out.push_back(r->name + ": as many slides as the finale");
  }
  if (twoPart > rules.maxTwoPart)
    out.push_back(Format("{0} two-part boards (at most {1})", twoPart, rules.maxTwoPart));
  // Unlike the trap count, this applies whether or not the pack before is ruled, and an equal
  // median fails too.
  if (previous && !previous->empty() && MedianWithinPar(pack) <= MedianWithinPar(*previous))
    out.push_back(Format("median positions within par {0}, not above the pack before ({1})", MedianWithinPar(pack),
                         MedianWithinPar(*previous)));
  if (const double trend = BranchingTrend(pack); rules.branchingClimbs && trend < 0)
    out.push_back(Format("branching falls with the stage number (rank correlation {0:f2})", trend));
  return out;
}

std::map<int, std::vector<std::string>> PackProblems(const std::vector<Row>& rows,
                                                     const std::function<bool(int channel)>& ruled) {
  std::map<int, std::vector<std::string>> out;
  const auto packs = ByPack(rows);
  for (auto& [c, pack] : packs) {
    // Creates the entry even when nothing is wrong, so a channel with loaded rows appears with an
    // empty list.
    auto& problems = out[c];
    std::vector<StageMeasures> measures;
    for (auto* r : pack) {
      for (auto& p : StageRules::Check(r->measures, LevelPacks::ShippedRequirements(c, r->stageIdx)))
        problems.push_back(r->name + ": " + p);
      measures.push_back(r->measures);
    }
    for (auto& p : StageRules::CheckPack(measures, LevelPacks::PackCurveRules())) problems.push_back(p);
    if (!ruled(c)) continue;
    // Looked up by number: if channel c - 1 has no loaded rows, the pack is checked on its own.
    const auto before = packs.find(c - 1);
    const auto* previous = before == packs.end() ? nullptr : &before->second;
    SearchRules rules;
    rules.branchingClimbs = LevelPacks::BranchingClimbs(c);
    for (auto& p : CheckPack(pack, previous, previous && ruled(c - 1), rules)) problems.push_back(p);
  }
  return out;
}

std::string SummaryTable(const std::vector<Row>& rows) {
  std::string t =
      "| Channel | Par | Three-star par | Stars matter | Positions within par (median) | Traps > 0 (all traps) | "
      "Difficulty | Branching (trend) | Finale hardest by positions, by slides | Idle pockets | Two-part boards |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (auto& [c, pack] : ByPack(rows)) {
    // Each pair is a minimum and a maximum, started out of range so that the first stage replaces
    // both.
    int par[2] = {999, -1}, par3[2] = {999, -1}, matter = 0, trapped = 0, traps = 0, pockets = 0;
    size_t within[2] = {SIZE_MAX, 0};
    double diff[2] = {1e9, -1};
    std::vector<double> branching;
    std::string twoPart;
    const StageMeasures& finale = pack.back()->measures;
    bool mostWithin = true, mostSlides = true;
    for (auto* r : pack) {
      const StageMeasures& m = r->measures;
      par[0] = std::min(par[0], m.par), par[1] = std::max(par[1], m.par);
      par3[0] = std::min(par3[0], m.parThreeStars), par3[1] = std::max(par3[1], m.parThreeStars);
      within[0] = std::min(within[0], m.positionsWithinPar), within[1] = std::max(within[1], m.positionsWithinPar);
      diff[0] = std::min(diff[0], m.difficulty()), diff[1] = std::max(diff[1], m.difficulty());
      matter += m.starsMatter() ? 1 : 0;
      trapped += m.traps > 0 ? 1 : 0;
      traps += m.traps;
      branching.push_back(r->structure.branching);
      pockets += r->structure.idlePockets;
      // Keeps the last five characters, so Stage_01_05 is listed as 01_05. Names must have at
      // least five, or substr throws.
      if (r->structure.twoPart()) twoPart += (twoPart.empty() ? "" : ", ") + r->name.substr(r->name.size() - 5);
      if (r == pack.back()) continue;
      mostWithin &= m.positionsWithinPar < finale.positionsWithinPar;
      mostSlides &= m.parThreeStars < finale.parThreeStars;
    }
    // Sorted only to pick the median; the trend is worked out from the pack itself, still in stage
    // order.
    std::sort(branching.begin(), branching.end());
    t += "| " + std::to_string(c) + " | " + std::to_string(par[0]) + "-" + std::to_string(par[1]) + " | " +
         std::to_string(par3[0]) + "-" + std::to_string(par3[1]) + " | " + std::to_string(matter) + " | " +
         std::to_string(within[0]) + "-" + std::to_string(within[1]) + " (" + std::to_string(MedianWithinPar(pack)) +
         ") | " + std::to_string(trapped) + " (" + std::to_string(traps) + ") | " + Printf("%.1f", diff[0]) + "-" +
         Printf("%.1f", diff[1]) + " | " + Printf("%.2f", branching[branching.size() / 2]) + " (" +
         Printf("%+.2f", BranchingTrend(pack)) + ") | " + (mostWithin ? "yes" : "no") + ", " +
         (mostSlides ? "yes" : "no") + " | " + std::to_string(pockets) + " | " + (twoPart.empty() ? "-" : twoPart) +
         " |\n";
  }
  return t;
}

std::string StructureDocument(const std::vector<Row>& rows) {
  // The figures in this text are written out by hand, not read from the rules. Changing the hunt
  // factors or rounds in PackBuilder.cpp, or the limits in the search rules, means editing it as
  // well.
  std::string doc =
      "\n## Search shape\n\n"
      "Measured by `levels report` over the positions within the three-star par.\n\n"
      "- Branching: the b with 1 + b + ... + b^(three-star par - 1) = the positions within par, the\n"
      "  slides a player weighs at each step. Trend: its rank correlation with the stage number.\n"
      "- Orders: the shortest three-star move orders. Independence: log(orders) / log(three-star par!),\n"
      "  0 for one forced line and near 1 when the slides are separate tasks taken in any order.\n"
      "- Regions: groups of cells that tiles slide among, each holding an empty cell. Idle pockets:\n"
      "  starless regions of 2 to 10 cells that no shortest clear needs (freezing them changes\n"
      "  neither par). A two-part board has two regions that each change the three-star par when\n"
      "  frozen: two puzzles side by side.\n\n"
      "From channel 3 on each place of a pack takes the best by this shape of several accepted stages;\n"
      "from channel 4 on one with a trap comes before any without (unless it has an idle pocket or two\n"
      "parts), and a pack with too few stages with a trap sends places without one to look through up\n"
      "to four times as many, twice if once is not enough; from channel 6 on, as nearly every stage needs\n"
      "one, only as many places as are missing look, through up to eight times as many, in up to four\n"
      "rounds. These packs have traps in at least 8 stages and more than the pack before,\n"
      "a finale with the most positions within par and the most slides, a median of positions within\n"
      "par above the pack before, no idle pocket and at most two two-part boards.\n\n" +
      SummaryTable(rows);
  int channel = 0;
  for (auto& r : rows) {
    if (!r.loaded) continue;
    // A heading opens whenever the channel differs from the row before, so rows must be grouped by
    // channel or a pack's table would be split.
    if (r.channel != channel) {
      channel = r.channel;
      doc += "\n### Channel " + std::to_string(channel) +
             "\n\n| Stage | Branching | Orders | Independence | Regions | Idle pockets | Two-part |\n"
             "|---|---|---|---|---|---|---|\n";
    }
    const StageStructureMeasures& s = r.structure;
    if (!s.valid) {
      doc += "| " + r.name + " | - | - | - | - | - | - |\n";
      continue;
    }
    doc += "| " + r.name + " | " + Printf("%.2f", s.branching) + " | " + Printf("%.0f", s.orders) + " | " +
           Printf("%.2f", s.independence) + " | " + std::to_string(s.regions) + " | " + std::to_string(s.idlePockets) +
           " | " + (s.twoPart() ? "yes" : "") + " |\n";
  }
  return doc;
}

}  // namespace firelane::PackShape
