#include "levels/StageGenerator.h"

#include <algorithm>
#include <array>
#include <random>

#include "levels/BoardCheck.h"
#include "levels/PositionSearch.h"

namespace firelane {
namespace {

using engine::IntVec2;
using Direction = GameValue::Direction;
using TileType = GameValue::TileType;

// Plain modulo over the engine's standard generator, so a seed gives the same stage everywhere.
int Pick(std::mt19937& rng, int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }

template <class T>
void Shuffle(std::mt19937& rng, std::vector<T>& v) {
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Pick(rng, static_cast<int>(i)))]);
}

Direction StepDir(IntVec2 from, IntVec2 to) {
  for (int d = 0; d < 4; ++d)
    if (from + GameValue::DirectionDiff[static_cast<size_t>(d)] == to) return static_cast<Direction>(d);
  return Direction::None;
}

// A self-avoiding walk of exactly len cells, by depth-first search in random order; gives up
// after `budget` cells tried.
bool Walk(std::mt19937& rng, int n, std::vector<IntVec2>& path, size_t len, int& budget) {
  if (path.size() == len) return true;
  if (--budget < 0) return false;
  std::vector<int> order{0, 1, 2, 3};
  Shuffle(rng, order);
  for (int d : order) {
    const IntVec2 next = path.back() + GameValue::DirectionDiff[static_cast<size_t>(d)];
    if (next.x < 0 || next.y < 0 || next.x >= n || next.y >= n) continue;
    if (std::find(path.begin(), path.end(), next) != path.end()) continue;
    path.push_back(next);
    if (Walk(rng, n, path, len, budget)) return true;
    path.pop_back();
  }
  return false;
}

constexpr std::array<std::array<Direction, 2>, 6> Shapes{{{Direction::Up, Direction::Down},
                                                          {Direction::Left, Direction::Right},
                                                          {Direction::Up, Direction::Left},
                                                          {Direction::Up, Direction::Right},
                                                          {Direction::Down, Direction::Left},
                                                          {Direction::Down, Direction::Right}}};

// A position `depth` slides before the answer by play that completes no road on the way, chosen
// at random among the farthest found (the search may stop at maxStates first). Its three-star
// par is at most that many slides; a random walk of slides mostly wanders back instead. Slides
// among decoys that leave the answer's road whole lead from one clear to another, so every
// clear joined to the answer that way counts as distance 0.
constexpr size_t FloodLimit = 5'000, FarLimit = 400'000;

std::optional<BoardState> FarQuiz(const BoardState& answer, int depth, size_t maxStates, std::mt19937& rng,
                                   int& reached, size_t& positions) {
  using namespace search;
  Search s;
  Key init;
  if (!s.Load(answer, init)) return std::nullopt;
  PositionSet set;
  std::vector<int8_t> stars{static_cast<int8_t>(s.Trace(init))};  // -1: the road is broken
  Arrivals arrivals;
  arrivals.AddNone();
  bool added = false;
  set.Insert(init, added);
  // From a complete road, a slide keeps that very road (and its stars) unless the tile it moves
  // is on it; then the road breaks where that tile was. So one trace serves all its slides.
  auto slidStars = [&](const Key& key, int8_t keyStars) {
    if (keyStars >= 0) s.Trace(key);
    return [&s, keyStars, road = s.roadCells](const Key& slid, int from, int to) -> int {
      if (keyStars >= 0) return road >> from & 1 ? -1 : keyStars;
      // From a broken road, only a slide into a middle cell of the road can complete it.
      const auto& piece = s.PieceAt(slid, to);
      if (to == s.start || piece.end) return s.Trace(slid);
      return s.StarsAfterSlideInto(slid, to);
    };
  };
  for (size_t i = 0; i < set.keys.size() && set.keys.size() < FloodLimit; ++i) {
    const Key key = set.keys[i];
    const auto after = slidStars(key, stars[i]);
    s.ForEachSlideOf(key, [&](int from, int to) {
      if (arrivals.Back(i, from, to)) return;
      const Key slid = s.Slid(key, from, to);
      if (after(slid, from, to) != s.totalStars) return;
      set.Insert(slid, added);
      if (!added) return;
      stars.push_back(static_cast<int8_t>(s.totalStars));
      arrivals.Add(from, to);
    });
  }
  std::vector<size_t> layerStart{0, set.keys.size()};
  struct SlidKey {
    Key key;
    int from, to;
  };
  std::vector<SlidKey> slides;
  int d = 0;
  while (d < depth && set.keys.size() < maxStates) {
    const size_t b = layerStart[static_cast<size_t>(d)], e = layerStart[static_cast<size_t>(d) + 1];
    for (size_t i = b; i < e && set.keys.size() < maxStates; ++i) {
      if (d > 0 && stars[i] >= 0) continue;
      const Key key = set.keys[i];
      const auto after = slidStars(key, stars[i]);
      slides.clear();
      s.ForEachSlideOf(key, [&](int from, int to) {
        if (arrivals.Back(i, from, to)) return;
        slides.push_back({s.Slid(key, from, to), from, to});
        set.Prefetch(slides.back().key);
      });
      for (const auto& sl : slides) {
        set.Insert(sl.key, added);
        if (!added) continue;
        stars.push_back(static_cast<int8_t>(after(sl.key, sl.from, sl.to)));
        arrivals.Add(sl.from, sl.to);
      }
    }
    if (set.keys.size() == e) break;
    ++d;
    layerStart.push_back(set.keys.size());
  }
  const size_t b = layerStart[static_cast<size_t>(d)], e = layerStart.back();
  std::vector<uint32_t> open;
  for (size_t i = b; i < e; ++i)
    if (stars[i] < 0) open.push_back(static_cast<uint32_t>(i));
  reached = d;
  positions = set.keys.size();
  if (d == 0 || open.empty()) return std::nullopt;
  return s.ToBoard(answer, set.keys[open[static_cast<size_t>(Pick(rng, static_cast<int>(open.size())))]]);
}

}  // namespace

std::optional<GeneratedStage> StageGenerator::Try(const StageRecipe& recipe, uint32_t seed, std::string& reject,
                                                 size_t* searched) const {
  std::mt19937 rng(seed);
  const int n = recipe.size;
  const auto len = static_cast<size_t>(recipe.roadLength);
  if (len < 5 || static_cast<int>(len) > n * n) {
    reject = "road length does not fit the board";
    return std::nullopt;
  }
  std::vector<IntVec2> path{{Pick(rng, n), Pick(rng, n)}};
  int budget = 20000;
  if (!Walk(rng, n, path, len, budget)) {
    reject = "no road of that length from the chosen cell";
    return std::nullopt;
  }

  BoardState answer(n);
  // A catalogue lacking a tile leaves its cell without one, which the check below refuses.
  auto put = [&](IntVec2 p, const std::shared_ptr<const CSVTileInfo>& t, uint8_t starNum = 0) {
    if (t) answer.Set(p, BoardCell::Of(*t, starNum));
  };
  put(path.front(), m_catalogue.Find(TileType::Start, StepDir(path[0], path[1]), Direction::None, true));
  put(path.back(), m_catalogue.Find(TileType::End, StepDir(path[len - 1], path[len - 2]), Direction::None, true));
  // One star in each third of the road, so the road must be whole to collect them.
  const size_t inner = len - 2;
  std::vector<bool> star(len, false), hold(len, false);
  for (size_t third = 0; third < 3; ++third) {
    const size_t lo = 1 + inner * third / 3, hi = 1 + inner * (third + 1) / 3;
    star[lo + static_cast<size_t>(Pick(rng, static_cast<int>(std::max<size_t>(hi - lo, 1))))] = true;
  }
  std::vector<size_t> others;
  for (size_t k = 1; k + 1 < len; ++k)
    if (!star[k]) others.push_back(k);
  Shuffle(rng, others);
  for (size_t i = 0; i < others.size() && static_cast<int>(i) < recipe.holdRoad; ++i) hold[others[i]] = true;
  uint8_t starNum = 0;
  for (size_t k = 1; k + 1 < len; ++k)
    put(path[k], m_catalogue.Find(TileType::Road, StepDir(path[k], path[k - 1]), StepDir(path[k], path[k + 1]), hold[k]),
        star[k] ? ++starNum : 0);

  std::vector<IntVec2> rest;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (!answer.At({x, y}).exists()) rest.push_back({x, y});
  if (static_cast<int>(rest.size()) < recipe.empties) {
    reject = "no room for the empty cells";
    return std::nullopt;
  }
  Shuffle(rng, rest);
  for (size_t i = 0; i < rest.size(); ++i) {
    const auto& shape = Shapes[static_cast<size_t>(Pick(rng, 6))];
    const bool isHold = static_cast<int>(i) >= recipe.empties && static_cast<int>(i) < recipe.empties + recipe.holdDecoys;
    put(rest[i], static_cast<int>(i) < recipe.empties ? m_catalogue.Empty()
                                                      : m_catalogue.Find(TileType::Road, shape[0], shape[1], isHold));
  }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (!answer.At({x, y}).exists()) {
        reject = "the catalogue lacks a tile the road needs";
        return std::nullopt;
      }
  if (StageSolver::StarsOnRoad(answer) != GameValue::StarCount) {
    reject = "the answer's road does not pass the three stars";
    return std::nullopt;
  }

  // The player's own slides backwards from the answer, as far as the hardest par accepted.
  GeneratedStage out;
  out.answer = answer;
  // Bounded well below the analysis: a stage whose space is that small fails its rules anyway.
  size_t farPositions = 0;
  const size_t farStates = recipe.scrambleStates ? recipe.scrambleStates : recipe.analysis.maxStates;
  auto far = FarQuiz(answer, recipe.scrambleDepth ? recipe.scrambleDepth : recipe.maxPar,
                     std::min<size_t>(farStates, FarLimit), rng, out.scrambleSlides, farPositions);
  if (searched) *searched += farPositions;
  if (!far) {
    reject = "no position that far from the answer";
    return std::nullopt;
  }
  const BoardState quiz = *far;
  out.quiz = quiz;
  BoardState best;
  out.measures = Measure(recipe, quiz, &best);
  if (searched) *searched += out.measures.reachable;
  const StageMeasures& m = out.measures;
  if (!m.valid) {
    reject = "the solver cannot read the board";
  } else if (m.par == 0) {
    reject = "the quiz road is already complete";
  } else if (m.parThreeStars < 0) {
    reject = "no three-star solution within the solver's bound";
  } else if (m.parThreeStars < recipe.minPar) {
    reject = "too easy";
  } else if (m.parThreeStars > recipe.maxPar) {
    reject = "too hard";
  } else {
    // The best clear is a shortest three-star clear, so the hint's road (the answer's) is one.
    out.answer = best;
    out.measures.parHint = m.parThreeStars;
    if (auto problems = StageRules::Check(out.measures, recipe.require); !problems.empty()) {
      reject = problems.front();
    } else if (auto problem = BoardCheck::Check(out.answer, quiz)) {
      reject = *problem;
    } else {
      out.solve = StageSolver::Solve(quiz, recipe.limits);
      if (searched) *searched += out.solve.states;
      return out;
    }
  }
  return std::nullopt;
}

StageMeasures StageGenerator::Measure(const StageRecipe& recipe, const BoardState& quiz, BoardState* bestClear) {
  return StageAnalysis::Measure(
      quiz, nullptr, recipe.analysis,
      [&](const StageMeasures& m) {
        if (m.parThreeStars < 0) return m.depthSearched > recipe.maxPar;
        return m.parThreeStars < recipe.minPar || m.parThreeStars > recipe.maxPar ||
               StageRules::Decided(m, recipe.require);
      },
      bestClear);
}

size_t StageGenerator::MostPositions(const StageRecipe& recipe) {
  // Each search stops once past its bound, at most one position's slides later.
  const size_t overshoot = 4 * static_cast<size_t>(recipe.size) * static_cast<size_t>(recipe.size);
  const size_t scramble = std::min<size_t>(recipe.scrambleStates ? recipe.scrambleStates : recipe.analysis.maxStates, FarLimit);
  return std::max(scramble, FloodLimit) + recipe.analysis.maxStates + recipe.limits.maxStates + 3 * overshoot;
}

StageRecipe StageGenerator::Quick(int size) {
  StageRecipe r;
  r.size = size;
  r.roadLength = std::max(5, size * size / 2);
  r.empties = std::max(2, size / 2);
  r.minPar = 2;
  r.maxPar = 8;
  r.analysis.maxStates = 200'000;
  r.limits.maxStates = 400'000;
  return r;
}

std::optional<GeneratedStage> StageGenerator::Generate(const StageRecipe& recipe, uint32_t seed, int maxAttempts) const {
  std::string reject;
  for (int a = 0; a < maxAttempts; ++a)
    if (auto stage = Try(recipe, seed + static_cast<uint32_t>(a), reject)) {
      stage->attempts = a + 1;
      return stage;
    }
  return std::nullopt;
}

}  // namespace firelane
