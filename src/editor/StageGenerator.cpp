/*
 * Makes stages by working backwards from a solved board. Generate calls Try with successive seeds;
 * Try lays a random road with three stars, fills the other cells with empties and decoys, then
 * slides tiles at random to get the quiz. The solver measures the quiz, and one outside the
 * recipe's limits is rejected with a reason. The random choices come from one generator in a fixed
 * order, so adding, removing or moving a draw changes the stage a seed gives.
 */
#include "editor/StageGenerator.h"

#include <algorithm>
#include <array>
#include <random>

#include "editor/BoardCheck.h"

namespace firelane {
namespace {

using engine::IntVec2;
using Direction = GameValue::Direction;
using TileType = GameValue::TileType;

// Plain modulo over the engine's standard generator, so a seed gives the same stage everywhere.
int Pick(std::mt19937& rng, int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }

template <class T>
void Shuffle(std::mt19937& rng, std::vector<T>& v) {
  // std::shuffle could give another order for the same seed in a different standard library; this
  // loop does not.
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
  // The budget is shared by the whole search, so once it is spent the open calls fail one after
  // another and remove their cells, leaving only the starting cell in path.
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

}  // namespace

std::optional<GeneratedStage> StageGenerator::Try(const StageRecipe& recipe, uint32_t seed, std::string& reject) const {
  std::mt19937 rng(seed);
  const int n = recipe.size;
  const auto len = static_cast<size_t>(recipe.roadLength);
  // Two ends and one inner cell for each of the three stars make 5 the shortest road.
  if (len < 5 || static_cast<int>(len) > n * n) {
    reject = "road length does not fit the board";
    return std::nullopt;
  }
  // Braces fix the order of the two draws, x before y; as plain function arguments their order
  // would be open.
  std::vector<IntVec2> path{{Pick(rng, n), Pick(rng, n)}};
  int budget = 20000;
  if (!Walk(rng, n, path, len, budget)) {
    reject = "no road of that length from the chosen cell";
    return std::nullopt;
  }

  EditorBoard answer(n, nullptr);
  answer.At(path.front()).tile = m_catalogue.Find(TileType::Start, StepDir(path[0], path[1]), Direction::None, true);
  answer.At(path.back()).tile =
      m_catalogue.Find(TileType::End, StepDir(path[len - 1], path[len - 2]), Direction::None, true);
  // One star in each third of the road, so the road must be whole to collect them.
  const size_t inner = len - 2;
  std::vector<bool> star(len, false), hold(len, false);
  for (size_t third = 0; third < 3; ++third) {
    // With len = 9 the seven inner cells split into 1 to 2, 3 to 4 and 5 to 7; with len = 5 each
    // third is a single cell.
    const size_t lo = 1 + inner * third / 3, hi = 1 + inner * (third + 1) / 3;
    star[lo + static_cast<size_t>(Pick(rng, static_cast<int>(std::max<size_t>(hi - lo, 1))))] = true;
  }
  std::vector<size_t> others;
  for (size_t k = 1; k + 1 < len; ++k)
    if (!star[k]) others.push_back(k);
  Shuffle(rng, others);
  // Only inner cells without a star can be held, so a larger holdRoad is cut to their number.
  for (size_t i = 0; i < others.size() && static_cast<int>(i) < recipe.holdRoad; ++i) hold[others[i]] = true;
  for (size_t k = 1; k + 1 < len; ++k) {
    answer.At(path[k]).tile =
        m_catalogue.Find(TileType::Road, StepDir(path[k], path[k - 1]), StepDir(path[k], path[k + 1]), hold[k]);
    answer.At(path[k]).star = star[k];
  }

  std::vector<IntVec2> rest;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (!answer.At({x, y}).tile) rest.push_back({x, y});
  if (static_cast<int>(rest.size()) < recipe.empties) {
    reject = "no room for the empty cells";
    return std::nullopt;
  }
  Shuffle(rng, rest);
  for (size_t i = 0; i < rest.size(); ++i) {
    // The shape is drawn for empty cells too; skipping it there would shift the later draws.
    const auto& shape = Shapes[static_cast<size_t>(Pick(rng, 6))];
    // The cells are shuffled, so the index decides the kind: with 2 empties and 1 hold decoy,
    // cells 0 and 1 are empty, cell 2 is held and the others can slide.
    const bool isHold = static_cast<int>(i) >= recipe.empties && static_cast<int>(i) < recipe.empties + recipe.holdDecoys;
    answer.At(rest[i]).tile = static_cast<int>(i) < recipe.empties
                                  ? m_catalogue.Empty()
                                  : m_catalogue.Find(TileType::Road, shape[0], shape[1], isHold);
  }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (!answer.At({x, y}).tile) {
        reject = "the catalogue lacks a tile the road needs";
        return std::nullopt;
      }
  if (StageSolver::StarsOnRoad(answer) != GameValue::StarCount) {
    reject = "the answer's road does not pass the three stars";
    return std::nullopt;
  }

  // The player's own slides, never straight back, from the answer.
  GeneratedStage out;
  out.answer = answer;
  EditorBoard quiz = answer;
  // With minPar 3 and maxPar 10 this gives 3 to 18 slides. Slides can partly cancel out, so their
  // number does not measure difficulty; the solver's pars are tested below.
  const int slides = recipe.minPar + Pick(rng, recipe.maxPar + 6);
  IntVec2 lastTo{-1, -1}, lastFrom{-1, -1};
  for (int i = 0; i < slides; ++i) {
    auto moves = BoardRules::LegalSlides(quiz.grid());
    // After a slide from (1,1) to (1,2), the one from (1,2) to (1,1) is taken out, as it would
    // only undo it. The starting values of -1 match no cell, so the first slide is free.
    std::erase_if(moves, [&](const auto& m) { return m.first == lastTo && m.second == lastFrom; });
    if (moves.empty()) break;
    const auto [from, to] = moves[static_cast<size_t>(Pick(rng, static_cast<int>(moves.size())))];
    std::swap(quiz.At(from), quiz.At(to));
    lastFrom = from;
    lastTo = to;
    ++out.scrambleSlides;
  }
  out.quiz = quiz;
  out.solve = StageSolver::Solve(quiz, recipe.limits);
  // The order counts: a negative parThreeStars means no solution was found, and must be caught
  // before the minPar test, which would call it too easy.
  if (!out.solve.valid) {
    reject = "the solver cannot read the board";
  } else if (out.solve.parAnyRoad == 0) {
    reject = "the quiz road is already complete";
  } else if (out.solve.parThreeStars < 0) {
    reject = "no three-star solution within the solver's bound";
  } else if (out.solve.parThreeStars < recipe.minPar) {
    reject = "too easy";
  } else if (out.solve.parThreeStars > recipe.maxPar) {
    reject = "too hard";
  } else if (auto problem = BoardCheck::Check(answer, quiz)) {
    reject = *problem;
  } else {
    return out;
  }
  return std::nullopt;
}

std::optional<GeneratedStage> StageGenerator::Generate(const StageRecipe& recipe, uint32_t seed, int maxAttempts) const {
  std::string reject;
  for (int a = 0; a < maxAttempts; ++a)
    if (auto stage = Try(recipe, seed + static_cast<uint32_t>(a), reject)) {
      // The seed that worked is seed + attempts - 1: starting from 100, attempts = 4 means 103.
      stage->attempts = a + 1;
      return stage;
    }
  return std::nullopt;
}

}  // namespace firelane
