/*
 * Makes a solvable random stage by working backwards from a finished road. Walk draws a path,
 * FindKey picks the tiles that join its cells, and the remaining cells get loose roads or empties.
 * The finished board is then scrambled with legal slides, and those slides reversed become the
 * solution. An attempt that fails at any check is dropped and a new one starts from the same
 * random stream.
 */
#include "scenes/BoardDevStage.h"

#include <algorithm>
#include <array>

namespace firelane {

using Dir = GameValue::Direction;
using engine::IntVec2;

namespace {

// Returns the lowest key from 1 to 40 whose two directions match in either order, or -1 when there
// is none. Held road tiles are skipped, so the road pieces chosen can slide. Start and End are
// searched with None as the second direction.
int FindKey(const GameWaterPipe::TileLookup& lookup, GameValue::TileType type, Dir a, Dir b) {
  for (int key = 1; key <= 40; ++key) {
    auto t = lookup(key);
    if (!t || t->type() != type || (type == GameValue::TileType::Road && t->isHold())) continue;
    if ((t->inDirection() == a && t->outDirection() == b) || (t->inDirection() == b && t->outDirection() == a))
      return key;
  }
  return -1;
}

// Gives the side of from that touches to, or None when the cells are not neighbours.
Dir StepDir(IntVec2 from, IntVec2 to) {
  for (int d = 0; d < 4; ++d)
    if (from + GameValue::DirectionDiff[static_cast<size_t>(d)] == to) return static_cast<Dir>(d);
  return Dir::None;
}

// Depth-first search with backtracking that extends path to len cells without visiting a cell
// twice. The path must already hold its first cell; on failure it is left as it was passed in.
bool Walk(std::mt19937& rng, int n, std::vector<IntVec2>& path, size_t len) {
  if (path.size() == len) return true;
  std::array<int, 4> order{0, 1, 2, 3};
  std::shuffle(order.begin(), order.end(), rng);
  for (int d : order) {
    const IntVec2 next = path.back() + GameValue::DirectionDiff[static_cast<size_t>(d)];
    if (next.x < 0 || next.y < 0 || next.x >= n || next.y >= n) continue;
    if (std::find(path.begin(), path.end(), next) != path.end()) continue;
    path.push_back(next);
    if (Walk(rng, n, path, len)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

DevStage MakeDevStage(int n, unsigned seed, const GameWaterPipe::TileLookup& lookup) {
  // One generator serves all attempts, so a seed repeats its stage with the same catalogue and
  // standard library; std::shuffle may order differently in another library.
  std::mt19937 rng(seed);
  using Grid = std::vector<std::vector<int>>;
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::vector<IntVec2> path{{static_cast<int>(rng() % static_cast<unsigned>(n)), static_cast<int>(rng() % static_cast<unsigned>(n))}};
    // The road covers half the board, rounded down: 8 cells for n = 4, 12 for n = 5.
    const size_t len = static_cast<size_t>(n * n / 2);
    if (!Walk(rng, n, path, len)) continue;
    Grid answer(static_cast<size_t>(n), std::vector<int>(static_cast<size_t>(n), -1));
    std::vector<std::vector<char>> star(static_cast<size_t>(n), std::vector<char>(static_cast<size_t>(n), 0));
    auto at = [](auto& g, IntVec2 p) -> auto& { return g[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)]; };
    at(answer, path.front()) = FindKey(lookup, GameValue::TileType::Start, StepDir(path[0], path[1]), Dir::None);
    at(answer, path.back()) = FindKey(lookup, GameValue::TileType::End, StepDir(path[len - 1], path[len - 2]), Dir::None);
    for (size_t k = 1; k + 1 < len; ++k)
      at(answer, path[k]) =
          FindKey(lookup, GameValue::TileType::Road, StepDir(path[k], path[k - 1]), StepDir(path[k], path[k + 1]));
    // Spreads three stars over the road between its two ends. For len = 8 they fall on path
    // indexes 2, 4 and 5.
    for (size_t s = 0; s < 3; ++s) at(star, path[1 + (s + 1) * (len - 2) / 4]) = 1;
    int empties = std::max(2, n / 2);
    static constexpr Dir sides[6][2] = {{Dir::Up, Dir::Down}, {Dir::Left, Dir::Right}, {Dir::Up, Dir::Left},
                                        {Dir::Up, Dir::Right}, {Dir::Down, Dir::Left}, {Dir::Down, Dir::Right}};
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        int& k = answer[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (k >= 0) continue;
        // The counter drops for each free cell visited, whether or not it becomes empty, so just
        // the first few in reading order can be empty, each with a chance of one in three.
        if (empties-- > 0 && rng() % 3 == 0) {
          k = CSVTileInfo::TileEmptyKey;
        } else {
          const auto& s = sides[rng() % 6];
          k = FindKey(lookup, GameValue::TileType::Road, s[0], s[1]);
        }
      }
    int emptyCount = 0;
    for (auto& row : answer)
      for (int k : row) emptyCount += k == CSVTileInfo::TileEmptyKey;
    if (emptyCount < 2) continue;

    auto gridOf = [&](const Grid& g) {
      // The grid refers to g and does not copy it, so it must not be used after g is gone.
      return BoardRules::Grid{n, n, [&g, &lookup](IntVec2 p) {
                                return lookup(g[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)]).get();
                              }};
    };
    Grid quiz = answer;
    auto quizStar = star;
    std::vector<std::pair<IntVec2, IntVec2>> shuffle;
    // No cell has this position, so the first slide is unrestricted.
    IntVec2 last{-1, -1};
    // Makes at least 6 * n slides and goes on while the road is still complete, up to the limit
    // below: for n = 4, at least 24 unless no move is left.
    for (int i = 0; i < 6 * n || BoardRules::IsRoadComplete(gridOf(quiz)); ++i) {
      if (i > 40 * n) break;
      std::vector<std::pair<IntVec2, IntVec2>> moves;
      // Skips slides that start where the last one ended, so a tile is not moved straight back.
      for (auto& m : BoardRules::LegalSlides(gridOf(quiz)))
        if (m.first != last) moves.push_back(m);
      if (moves.empty()) break;
      auto m = moves[rng() % moves.size()];
      std::swap(at(quiz, m.first), at(quiz, m.second));
      // Stars travel with their tiles, so the star flags are swapped along with the keys.
      const char a = at(quizStar, m.first), b = at(quizStar, m.second);
      at(quizStar, m.first) = b;
      at(quizStar, m.second) = a;
      shuffle.push_back(m);
      last = m.second;
    }
    if (BoardRules::IsRoadComplete(gridOf(quiz))) continue;

    DevStage out;
    out.layout = std::make_shared<StageLayout>(static_cast<size_t>(n));
    for (int y = 0; y < n; ++y) {
      auto& row = (*out.layout)[static_cast<size_t>(y)];
      row.setKey(y + 1);
      row.setIdx(y);
      for (int x = 0; x < n; ++x) {
        row.colAnswer()[static_cast<size_t>(x)] = answer[static_cast<size_t>(y)][static_cast<size_t>(x)];
        row.colAnswerStar()[static_cast<size_t>(x)] = star[static_cast<size_t>(y)][static_cast<size_t>(x)] != 0;
        row.colQuiz()[static_cast<size_t>(x)] = quiz[static_cast<size_t>(y)][static_cast<size_t>(x)];
        row.colQuizStar()[static_cast<size_t>(x)] = quizStar[static_cast<size_t>(y)][static_cast<size_t>(x)] != 0;
      }
    }
    // Undoing the scramble needs the last slide first and each one turned round: A to B, then C to
    // D, becomes D to C, then B to A.
    for (auto it = shuffle.rbegin(); it != shuffle.rend(); ++it) out.solution.push_back({it->second, it->first});
    return out;
  }
  // Reached when all 200 attempts failed; the caller gets a default DevStage and has to check for
  // it.
  return {};
}

}  // namespace firelane
