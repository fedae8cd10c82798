/*
 * Measures a stage by searching breadth first over its slides. Each position gets an index in the
 * set and a flag byte at the same index, and positions of one depth lie next to each other, so a
 * depth is just a range of indices. The forward pass records the first depth at which each kind of
 * clear appears; a second pass then walks those ranges back from the shortest three-star clears to
 * mark the positions that lead to them and count the traps beside them. That second pass needs the
 * complete layer of those clears.
 */
#include "levels/StageAnalysis.h"

#include <bit>
#include <cmath>

#include "levels/PositionSearch.h"

namespace firelane {
namespace {

using namespace search;

// Per position: the road is complete (play ends), how many stars it carries, whether it is the
// hint's road, and two marks of the backward pass.
constexpr uint8_t Ended = 1, StarsShift = 1, StarsMask = 3 << StarsShift, HintRoad = 8, Good = 16, TrapSeen = 32;

int StarsOf(uint8_t f) { return (f & StarsMask) >> StarsShift; }

}  // namespace

// With par 10, 1023 positions and 3 traps this gives 10 + 5 + 2 = 17. Without a three-star clear
// it is 0.
double StageMeasures::difficulty() const {
  if (parThreeStars < 0) return 0;
  const double d = parThreeStars + 0.5 * std::log2(1.0 + static_cast<double>(positionsWithinPar)) +
                   std::log2(1.0 + traps);
  return std::round(d * 10) / 10;
}

// A known hint not reached yet asks for one layer beyond par, so that a hint one slide longer is
// still noticed.
bool StageAnalysis::SearchedPastPar(const StageMeasures& m) {
  return m.parThreeStars >= 0 && (!m.hintKnown || m.parHint >= 0 || m.depthSearched > m.parThreeStars);
}

StageMeasures StageAnalysis::Measure(const BoardState& quiz, const BoardState* answer, const AnalysisLimits& limits,
                                     const Enough& enough, BoardState* bestClear) {
  StageMeasures m;
  Search s;
  Key init;
  if (!s.Load(quiz, init)) return m;
  m.valid = true;
  const RoadStatus hintRoad = answer ? BoardRules::Status(*answer) : RoadStatus{};
  const bool hasHint = answer && answer->size() == quiz.size() && hintRoad.solved;
  m.hintKnown = hasHint;

  uint64_t emptyMask = 0, tileMask = 0, movedFrom = 0, filled = 0;
  for (int c : s.movable) {
    const uint64_t bit = uint64_t{1} << c;
    if (s.work.At(c).isEmpty()) emptyMask |= bit;
    else tileMask |= bit;
  }
  m.emptyCells = std::popcount(emptyMask);
  m.movableTiles = std::popcount(tileMask);

  PositionSet set;
  std::vector<uint8_t> flags;
  std::vector<size_t> layerStart{0};  // index of the first position of each depth
  // Reads the road left by the last trace, so it must run straight after the trace of the same
  // position.
  auto classify = [&](int stars) -> uint8_t {
    if (stars < 0) return 0;
    uint8_t f = static_cast<uint8_t>(Ended | (stars << StarsShift));
    if (stars == s.totalStars && hasHint && SameRoad(s.road, hintRoad)) f |= HintRoad;
    return f;
  };
  // Depths arrive in rising order, so the first value stored is the smallest.
  auto record = [&](int depth, uint8_t f) {
    if (!(f & Ended)) return;
    if (m.par < 0) m.par = depth;
    if (StarsOf(f) == s.totalStars) {
      if (m.parThreeStars < 0) m.parThreeStars = depth;
      if ((f & HintRoad) && m.parHint < 0) m.parHint = depth;
    } else if (m.parImperfect < 0) {
      m.parImperfect = depth;
    }
  };
  auto update = [&] {
    m.reachable = set.keys.size();
    m.unreachedEmpties = std::popcount(emptyMask & ~filled);
    m.frozenTiles = std::popcount(tileMask & ~movedFrom);
  };

  s.ForEachSlideOf(init, [&](int, int) { ++m.firstMoves; });
  bool added = false;
  set.Insert(init, added);
  flags.push_back(classify(s.Trace(init)));
  Arrivals arrivals;
  arrivals.AddNone();
  record(0, flags[0]);
  layerStart.push_back(1);

  int depth = 0;
  bool cut = false;
  // Layer d spans layerStart[d] up to layerStart[d + 1]; an empty layer means nothing new was
  // reached.
  while (layerStart[static_cast<size_t>(depth)] < layerStart[static_cast<size_t>(depth) + 1]) {
    if (depth >= limits.maxDepth) break;
    if (enough) {
      update();
      m.depthSearched = depth;
      if (enough(m)) break;
    }
    for (size_t i = layerStart[static_cast<size_t>(depth)]; i < layerStart[static_cast<size_t>(depth) + 1]; ++i) {
      // Play stops at a complete road. This also means every slide below starts from a broken
      // road, which StarsAfterSlideInto relies on.
      if (flags[i] & Ended) continue;
      // A copy, since Insert may reallocate the keys while the slides are being walked.
      const Key key = set.keys[i];
      s.ForEachSlideOf(key, [&](int from, int to) {
        // Marked before the early returns, so slides into known positions count as movement too.
        movedFrom |= uint64_t{1} << from;
        filled |= uint64_t{1} << to;
        if (arrivals.Back(i, from, to)) return;
        const Key slid = s.Slid(key, from, to);
        set.Insert(slid, added);
        if (!added) return;
        arrivals.Add(from, to);
        flags.push_back(classify(s.StarsAfterSlideInto(slid, to)));
        record(depth + 1, flags.back());
      });
      // A cut layer gets no end in layerStart, so depthSearched stays at the last complete depth.
      if (set.keys.size() > limits.maxStates) {
        cut = true;
        break;
      }
    }
    if (cut) break;
    ++depth;
    layerStart.push_back(set.keys.size());
  }
  m.depthSearched = depth;
  m.exhausted = !cut && layerStart[static_cast<size_t>(depth)] == layerStart[static_cast<size_t>(depth) + 1];
  update();

  const int par3 = m.parThreeStars;
  // Stops when there is no three-star clear, when the start is already one, or when its layer was
  // cut short.
  if (par3 < 1 || static_cast<size_t>(par3) + 1 >= layerStart.size()) return m;
  // Counts the positions at depths below par: with layerStart 0, 1, 4, 9 and par 2 it is 4.
  m.positionsWithinPar = layerStart[static_cast<size_t>(par3)];
  auto layerOf = [&](int d) { return std::pair{layerStart[static_cast<size_t>(d)], layerStart[static_cast<size_t>(d) + 1]}; };

  // Backward from the shortest three-star clears: a position one slide before a good one is good
  // (slides are reversible, so a position's neighbours are also the positions it came from).
  uint32_t best = PositionSet::Missing;
  for (auto [b, e] = layerOf(par3); b < e; ++b)
    if ((flags[b] & Ended) && StarsOf(flags[b]) == s.totalStars) {
      flags[b] |= Good;
      // The hint's own road wins over other clears of equal length; otherwise the first found
      // stays.
      if (best == PositionSet::Missing || ((flags[b] & HintRoad) && !(flags[best] & HintRoad)))
        best = static_cast<uint32_t>(b);
    }
  for (int d = par3; d >= 0; --d) {
    // Plain names, not a structured binding: the lambda below captures b, which the web
    // toolchain's compiler cannot do for a binding.
    const auto layer = layerOf(d);
    const size_t b = layer.first, e = layer.second;
    const size_t prevBegin = d > 0 ? layerStart[static_cast<size_t>(d) - 1] : 0;
    for (size_t i = b; i < e; ++i) {
      if (!(flags[i] & Good)) continue;
      const Key key = set.keys[i];
      const bool playing = !(flags[i] & Ended);
      s.ForEachSlideOf(key, [&](int from, int to) {
        const uint32_t j = set.Find(s.Slid(key, from, to));
        // Ended positions were never expanded, so their neighbours may not be in the set.
        if (j == PositionSet::Missing) return;
        uint8_t& f = flags[j];
        if (d > 0 && j >= prevBegin && j < b && !(f & Ended)) f |= Good;
        // TrapSeen counts a trap once, however many good positions lead to it.
        if (playing && (f & Ended) && StarsOf(f) < s.totalStars && !(f & TrapSeen)) {
          f |= TrapSeen;
          ++m.traps;
        }
      });
    }
  }
  for (auto [b, e] = layerOf(1); b < e; ++b) m.goodFirstMoves += (flags[b] & Good) ? 1 : 0;

  if (bestClear && best != PositionSet::Missing) *bestClear = s.ToBoard(quiz, set.keys[best]);
  return m;
}

}  // namespace firelane
