#include "levels/PackBuilder.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "common/Format.h"
#include "levels/LevelPacks.h"
#include "levels/LevelReport.h"
#include "levels/PackSelection.h"

namespace firelane::PackBuilder {
namespace {

constexpr int AttemptsPerPlace = 4000;
constexpr int MendRounds = 12;
// A place sent to find a trap compares this many times its usual candidates at most.
constexpr int HuntFactor = 4;
constexpr int ExactHuntFactor = 8;
// A pack still short of traps after a hunt sends its untrapped places out once more; one that
// hunts exactly, without spares, needs more rounds.
constexpr int TrapRounds = 2;
constexpr int ExactTrapRounds = 4;

int TrapStagesOf(const std::vector<Built>& pack) {
  int n = 0;
  for (auto& b : pack) n += b.stage.measures.traps > 0 ? 1 : 0;
  return n;
}

}  // namespace

// Returns positions in the order given, ascending and without repeats; an empty pack gives none.
std::vector<int> Offenders(const std::vector<Built>& pack) {
  const int hardEvery = LevelPacks::PackCurveRules().hardEvery;
  const int n = static_cast<int>(pack.size());
  auto d = [&](int i) { return pack[static_cast<size_t>(i)].stage.measures.difficulty(); };
  std::set<int> out;
  for (int i = 0; i + 1 < n; ++i)
    if (d(i) >= d(n - 1)) out.insert(i);
  // With hardEvery at 5, h is 4, 9, 14 and so on; for 9 the run is 5 to 8, and a tie with the hard
  // stage counts as a break.
  for (int h = hardEvery - 1; h < n; h += hardEvery) {
    for (int i = h - hardEvery + 1; i < h; ++i)
      if (d(i) >= d(h)) out.insert(i);
    // Looks at every later stage, hard ones and the last included: after a hard 12.0, a 5.9 is an
    // offender and a 6.0 is not.
    for (int i = h + 1; i < n; ++i)
      if (d(i) * 2 < d(h)) out.insert(i);
  }
  return {out.begin(), out.end()};
}

std::vector<int> HuntSlots(const std::vector<Built>& pack, const std::vector<int>& timesSent, int missing, int threads,
                           bool exact) {
  std::vector<int> bare;
  for (int pass = 0; pass < 2; ++pass)
    for (int slot = 0; slot + 1 < static_cast<int>(pack.size()); ++slot)
      if (pack[static_cast<size_t>(slot)].stage.measures.traps == 0 && LevelPacks::IsHardStage(slot) == (pass == 1))
        bare.push_back(slot);
  if (exact)
    std::stable_sort(bare.begin(), bare.end(), [&](int a, int b) {
      return timesSent[static_cast<size_t>(a)] < timesSent[static_cast<size_t>(b)];
    });
  const size_t want = static_cast<size_t>(exact ? missing : std::max(missing + 2, threads));
  if (bare.size() > want) bare.resize(want);
  return bare;
}

std::vector<int> SearchOffenders(const std::vector<Built>& pack) {
  std::vector<int> out;
  for (size_t i = 0; i + 1 < pack.size(); ++i)
    if (pack[i].stage.measures.positionsWithinPar >= pack.back().stage.measures.positionsWithinPar)
      out.push_back(static_cast<int>(i));
  return out;
}

bool Build(const TileCatalogue& catalogue, const std::vector<int>& channels, int threads,
           std::vector<std::vector<Built>>& packs, std::string& error,
           const std::function<void(const std::string&)>& progress, int candidates) {
  const StageGenerator generator(catalogue);
  std::mutex lock;
  packs.assign(channels.size(), std::vector<Built>(LevelPacks::StagesPerPack));
  // Seeds of each place go on from the last one used, so a mended place gets a new stage.
  std::vector<std::vector<uint32_t>> nextSeed(channels.size());
  for (size_t p = 0; p < channels.size(); ++p)
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i) nextSeed[p].push_back(LevelPacks::Seed(channels[p], i));

  std::vector<std::pair<size_t, int>> todo;  // (pack, place)
  for (size_t p = 0; p < channels.size(); ++p)
    for (int i = 0; i < LevelPacks::StagesPerPack; ++i) todo.push_back({p, i});
  // The original places of each pack: ordering moves stages, mending redoes places.
  std::vector<std::vector<int>> placeOf(channels.size());
  // Places sent once to find a trap keep looking for one whenever they are made again.
  std::vector<std::vector<bool>> hunt(channels.size(), std::vector<bool>(LevelPacks::StagesPerPack, false));
  // How often each place was sent: an exact hunt sends the places tried least first.
  std::vector<std::vector<int>> sent(channels.size(), std::vector<int>(LevelPacks::StagesPerPack, 0));
  std::vector<int> hunted(channels.size(), 0);
  // Places made again for matching the finale's positions within par look for fewer than it has.
  std::vector<std::vector<size_t>> below(channels.size(), std::vector<size_t>(LevelPacks::StagesPerPack, 0));
  std::vector<std::vector<size_t>> atLeast(channels.size(), std::vector<size_t>(LevelPacks::StagesPerPack, 0));
  std::vector<bool> raised(channels.size(), false);
  auto choicesOf = [&](int c) { return candidates > 0 ? candidates : LevelPacks::Candidates(c); };
  for (int round = 0; round <= MendRounds && !todo.empty(); ++round) {
    bool failed = false;
    // The largest boards and the latest places first: they take the longest.
    std::sort(todo.begin(), todo.end(), [](auto& a, auto& b) { return a > b; });
    LevelReport::ParallelFor(static_cast<int>(todo.size()), threads, [&](int k) {
      const auto [p, i] = todo[static_cast<size_t>(k)];
      const int c = channels[p];
      const uint32_t seed = nextSeed[p][static_cast<size_t>(i)];
      const int choices = choicesOf(c);
      std::optional<GeneratedStage> stage;
      uint32_t used = 0, made = 0;  // the last seed tried, the seed of the stage kept
      StageStructureMeasures shape;
      if (choices > 1) {
        PackSelection::Choice choice;
        choice.candidates = choices;
        choice.aimed = LevelPacks::TrapStages(c) > 0;
        // The finale's positions within par bound every other place's, so it looks wider.
        if (choice.aimed && i == LevelPacks::StagesPerPack - 1) choice.candidates *= 2;
        if (hunt[p][static_cast<size_t>(i)])
          choice.huntUpTo = choice.candidates * (LevelPacks::HuntsExactly(c) ? ExactHuntFactor : HuntFactor);
        if (choice.aimed) choice.below = below[p][static_cast<size_t>(i)];
        if (choice.aimed) choice.atLeast = atLeast[p][static_cast<size_t>(i)];
        if (auto best = PackSelection::BestOf(generator, LevelPacks::Recipe(c, i), seed, AttemptsPerPlace, choice,
                                              i, used)) {
          stage = std::move(best->stage);
          shape = best->structure;
          made = best->seed;
        }
      } else {
        stage = generator.Generate(LevelPacks::Recipe(c, i), seed, AttemptsPerPlace);
        if (stage) made = used = seed + static_cast<uint32_t>(stage->attempts) - 1;
      }
      std::lock_guard<std::mutex> g(lock);
      if (!stage) {
        failed = true;
        error = Format("channel {0} place {1}: no stage accepted from seed {2} in {3} attempts", c, i + 1, seed,
                       AttemptsPerPlace);
        return;
      }
      nextSeed[p][static_cast<size_t>(i)] = used + 1;
      packs[p][static_cast<size_t>(i)] = {std::move(*stage), made, shape};
      if (progress) {
        const auto& m = packs[p][static_cast<size_t>(i)].stage.measures;
        progress(Format("channel {0} place {1}: seed {2}, par {3}/{4}, difficulty {5:f1}, {6} traps, {7} attempts", c,
                        i + 1, made, m.par, m.parThreeStars, m.difficulty(), m.traps,
                        packs[p][static_cast<size_t>(i)].stage.attempts));
      }
    });
    if (failed) return false;
    todo.clear();
    for (size_t p = 0; p < channels.size(); ++p) {
      // Order a copy so that a place keeps its recipe when it is made again.
      std::vector<Built> ordered = packs[p];
      std::vector<int> order(ordered.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
      const int hardEvery = LevelPacks::PackCurveRules().hardEvery;
      for (size_t b = 0; b < order.size(); b += static_cast<size_t>(hardEvery)) {
        const size_t e = std::min(order.size(), b + static_cast<size_t>(hardEvery) - 1);
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(b), order.begin() + static_cast<std::ptrdiff_t>(e),
                         [&](int x, int y) {
                           return packs[p][static_cast<size_t>(x)].stage.measures.difficulty() <
                                  packs[p][static_cast<size_t>(y)].stage.measures.difficulty();
                         });
      }
      for (size_t i = 0; i < order.size(); ++i) ordered[i] = packs[p][static_cast<size_t>(order[i])];
      placeOf[p] = order;
      std::set<int> redo;
      for (int slot : Offenders(ordered)) redo.insert(slot);
      const int c = channels[p];
      if (choicesOf(c) > 1)
        for (int slot : SearchOffenders(ordered)) {
          redo.insert(slot);
          below[p][static_cast<size_t>(order[static_cast<size_t>(slot)])] =
              ordered.back().stage.measures.positionsWithinPar;
        }
      // Once the curve holds, places without a trap are made again (at most TrapRounds times)
      // until one has a trap; as many as run at once cost no more than one, and a few spare
      // cover the hunts that fail.
      const int missing = LevelPacks::TrapStages(c) - TrapStagesOf(ordered);
      const bool exact = LevelPacks::HuntsExactly(c);
      if (redo.empty() && choicesOf(c) > 1 && missing > 0 && hunted[p] < (exact ? ExactTrapRounds : TrapRounds)) {
        ++hunted[p];
        std::vector<int> timesSent;
        for (int place : order) timesSent.push_back(sent[p][static_cast<size_t>(place)]);
        const std::vector<int> bare = HuntSlots(ordered, timesSent, missing, threads, exact);
        for (int slot : bare) {
          ++sent[p][static_cast<size_t>(order[static_cast<size_t>(slot)])];
          hunt[p][static_cast<size_t>(order[static_cast<size_t>(slot)])] = true;
          redo.insert(slot);
        }
        if (progress) progress(Format("channel {0}: traps in {1} stages of {2} wanted, {3} places look for one", c,
                                      TrapStagesOf(ordered), LevelPacks::TrapStages(c), bare.size()));
      }
      // Then, once, the places nearest the median of the pack before are made again above it,
      // those with a trap keeping one, until enough stand above it to lift the median past it.
      const size_t pass = LevelPacks::MedianToPass(c);
      if (redo.empty() && choicesOf(c) > 1 && pass > 0 && !raised[p] && (hunted[p] > 0 || missing <= 0)) {
        std::vector<int> under;
        int above = 0;
        for (int slot = 0; slot + 1 < static_cast<int>(ordered.size()); ++slot) {
          if (ordered[static_cast<size_t>(slot)].stage.measures.positionsWithinPar > pass) ++above;
          else under.push_back(slot);
        }
        const int needed = LevelPacks::StagesPerPack / 2 + 1 - above - 1;  // the finale is above
        if (needed > 0) {
          raised[p] = true;
          std::sort(under.begin(), under.end(), [&](int a, int b) {
            return ordered[static_cast<size_t>(a)].stage.measures.positionsWithinPar >
                   ordered[static_cast<size_t>(b)].stage.measures.positionsWithinPar;
          });
          const size_t want = static_cast<size_t>(std::max(needed + 2, threads));
          if (under.size() > want) under.resize(want);
          for (int slot : under) {
            const size_t place = static_cast<size_t>(order[static_cast<size_t>(slot)]);
            atLeast[p][place] = pass + 1;
            if (ordered[static_cast<size_t>(slot)].stage.measures.traps > 0) hunt[p][place] = true;
            redo.insert(slot);
          }
          if (progress) progress(Format("channel {0}: {1} stages above {2} positions within par, {3} places look for more",
                                        c, above + 1, pass, under.size()));
        }
      }
      for (int slot : redo) todo.push_back({p, order[static_cast<size_t>(slot)]});
    }
  }
  if (!todo.empty()) {
    error = Format("channel {0}: the curve still breaks after {1} rounds", channels[todo.front().first], MendRounds);
    return false;
  }
  for (size_t p = 0; p < channels.size(); ++p) {
    std::vector<Built> ordered;
    for (int i : placeOf[p]) ordered.push_back(packs[p][static_cast<size_t>(i)]);
    packs[p] = std::move(ordered);
  }
  return true;
}

}  // namespace firelane::PackBuilder
