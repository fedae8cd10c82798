#include "levels/StageStructure.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "levels/PositionSearch.h"

namespace firelane::StageStructure {
namespace {

using namespace search;

struct Layers {
  int par = -1, parThreeStars = -1;
  size_t withinPar = 0;
  double orders = 0;
  bool cut = false;
  std::vector<std::pair<int, int>> line;  // one shortest three-star clear, as (from, to) slides
};

struct Cells {
  std::array<int, MaxCells> up{};
  Cells() { std::iota(up.begin(), up.end(), 0); }
  int Root(int c) { return up[static_cast<size_t>(c)] == c ? c : up[static_cast<size_t>(c)] = Root(up[static_cast<size_t>(c)]); }
  void Join(int a, int b) { up[static_cast<size_t>(Root(a))] = Root(b); }
};

// Layer by layer until the layer of the three-star par is complete or `stopDepth` slides, never
// sliding a tile into a frozen cell; counts the shortest move orders to each position on the way.
Layers Search3(Search& s, const Key& init, uint64_t frozen, int stopDepth, size_t maxStates, Cells* joined) {
  Layers out;
  PositionSet set;
  std::vector<double> orders{1};
  std::vector<int8_t> stars;  // -1: play goes on
  std::vector<uint32_t> parent{PositionSet::Missing};
  std::vector<std::pair<int8_t, int8_t>> slide{{-1, -1}};
  std::vector<int> empties;
  bool added = false;
  set.Insert(init, added);
  s.Decode(init);
  stars.push_back(static_cast<int8_t>(s.RoadStars()));
  size_t begin = 0;
  for (int depth = 0; depth < stopDepth; ++depth) {
    const size_t end = set.keys.size();
    if (begin == end) break;
    for (size_t i = begin; i < end; ++i) {
      if (stars[i] >= 0) continue;
      const Key key = set.keys[i];
      s.Decode(key);
      s.ForEachSlide(empties, [&](int from, int to) {
        if (frozen >> to & 1) return;
        if (joined) joined->Join(from, to);
        const uint32_t j = set.Insert(s.Slid(key, from, to), added);
        if (added) {
          orders.push_back(0);
          parent.push_back(static_cast<uint32_t>(i));
          slide.push_back({static_cast<int8_t>(from), static_cast<int8_t>(to)});
          stars.push_back(static_cast<int8_t>(s.RoadStarsAfterSlide(from, to)));
        }
        if (j >= end) orders[j] += orders[i];
      });
      if (set.keys.size() > maxStates) {
        out.cut = true;
        return out;
      }
    }
    for (size_t j = end; j < set.keys.size(); ++j) {
      if (stars[j] < 0) continue;
      if (out.par < 0) out.par = depth + 1;
      if (stars[j] == s.totalStars) {
        if (out.parThreeStars < 0) {
          for (uint32_t k = static_cast<uint32_t>(j); parent[k] != PositionSet::Missing; k = parent[k])
            out.line.push_back({slide[k].first, slide[k].second});
          std::reverse(out.line.begin(), out.line.end());
        }
        out.parThreeStars = depth + 1;
        out.orders += orders[j];
      }
    }
    if (out.parThreeStars >= 0) {
      out.withinPar = end;
      return out;
    }
    begin = end;
  }
  return out;
}

// The slides of `line` made by the empty cell that makes the fewest of them, following each
// empty cell as tiles slide into it; 0 with a single empty cell.
int FewestByOneEmpty(std::vector<int> empties, const std::vector<std::pair<int, int>>& line) {
  if (empties.size() < 2) return 0;
  std::array<int, MaxCells> count{};
  for (auto [from, to] : line)
    for (size_t e = 0; e < empties.size(); ++e)
      if (empties[e] == to) {
        empties[e] = from;
        ++count[e];
        break;
      }
  return *std::min_element(count.begin(), count.begin() + static_cast<std::ptrdiff_t>(empties.size()));
}

double Choose(int n, int k) {
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

double Branching(size_t positions, int par3) {
  if (par3 < 2 || positions < 2) return 0;
  auto total = [&](double b) {
    double sum = 0, term = 1;
    for (int d = 0; d < par3; ++d, term *= b) sum += term;
    return sum;
  };
  double lo = 0, hi = static_cast<double>(positions);
  for (int k = 0; k < 60; ++k) {
    const double mid = (lo + hi) / 2;
    (total(mid) < static_cast<double>(positions) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace

StageStructureMeasures Measure(const BoardState& quiz, const AnalysisLimits& limits) {
  StageStructureMeasures m;
  Search s;
  Key init;
  if (!s.Load(quiz, init)) return m;
  Cells joined;
  const Layers all = Search3(s, init, 0, limits.maxDepth, limits.maxStates, &joined);
  if (all.cut || all.parThreeStars < 1) return m;
  m.valid = true;
  m.branching = Branching(all.withinPar, all.parThreeStars);
  m.orders = all.orders;
  m.independence = all.parThreeStars < 2 ? 0 : std::log(all.orders) / std::lgamma(all.parThreeStars + 1.0);

  s.Decode(init);
  std::vector<int> empties;
  s.Empties(empties);
  // Two empty cells whose slides interleave in every possible order are two puzzles in one; a
  // part of less than a quarter of the clear is a detail of the other.
  const int fewest = FewestByOneEmpty(empties, all.line);
  m.interleaved = fewest >= 2 && fewest * 4 >= all.parThreeStars && all.orders >= Choose(all.parThreeStars, fewest);
  uint64_t seen = 0;
  for (int e : empties) {
    const int root = joined.Root(e);
    if (seen >> root & 1) continue;
    seen |= uint64_t{1} << root;
    ++m.regions;
    uint64_t region = 0;
    bool star = false;
    for (int c : s.movable)
      if (joined.Root(c) == root) {
        region |= uint64_t{1} << c;
        star |= s.work.At(c).isStar();
      }
    const Layers frozen = Search3(s, init, region, all.parThreeStars, limits.maxStates, nullptr);
    const bool needed = frozen.cut || frozen.parThreeStars != all.parThreeStars;
    const int cells = std::popcount(region);
    if (!needed && frozen.par == all.par && !star && cells >= 2 && cells <= 10) ++m.idlePockets;
    m.neededRegions += needed ? 1 : 0;
  }
  return m;
}

}  // namespace firelane::StageStructure
