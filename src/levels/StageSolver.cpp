/*
 * Explores positions in layers of equal slide count, so the first complete road found is a
 * shortest one. Each position's index in set.keys also addresses parent, ended and arrivals, so
 * all four must grow together, beginning with the quiz at index 0. Once a three-star road turns
 * up, the parent links are followed back to recover its slides.
 */
#include "levels/StageSolver.h"

#include "levels/PositionSearch.h"

namespace firelane {
namespace {

using namespace search;
using engine::IntVec2;
using Direction = GameValue::Direction;

}  // namespace

int StageSolver::StarsOnRoad(const BoardState& board) {
  const RoadStatus road = BoardRules::Status(board);
  return road.solved ? road.stars : -1;
}

SolveResult StageSolver::Solve(const BoardState& quiz, const SolverLimits& limits) {
  SolveResult r;
  Search s;
  Key init;
  if (!s.Load(quiz, init)) return r;
  r.valid = true;

  PositionSet set;
  std::vector<uint32_t> parent;
  std::vector<uint8_t> ended;  // the road is complete there: play is over
  bool added = false;
  set.Insert(init, added);
  parent.push_back(UINT32_MAX);
  Arrivals arrivals;
  arrivals.AddNone();
  const int initStars = s.Trace(init);
  ended.push_back(initStars >= 0);
  if (initStars >= 0) {
    r.parAnyRoad = 0;
    r.anyRoadStars = initStars;
    if (initStars == s.totalStars) r.parThreeStars = 0;
  }

  // Without a three-star par only the state count is recorded, so the goal passed then does not
  // matter.
  auto finish = [&](uint32_t goal) {
    r.states = set.keys.size();
    if (r.parThreeStars < 0) return;
    // Walk back from the goal; each step's `from` is the cell that became empty.
    for (uint32_t i = goal; parent[i] != UINT32_MAX; i = parent[i]) {
      const Key& a = set.keys[parent[i]];
      const Key& b = set.keys[i];
      IntVec2 from{-1, -1}, to{-1, -1};
      for (size_t m = 0; m < s.movable.size(); ++m) {
        const int ca = CodeAt(a, static_cast<int>(m)), cb = CodeAt(b, static_cast<int>(m));
        if (ca == cb) continue;
        // A slide changes two cells: the one now empty is where the tile left, the other where it
        // landed.
        if (s.codes[static_cast<size_t>(cb)].isEmpty()) from = s.Pos(s.movable[m]);
        else to = s.Pos(s.movable[m]);
      }
      r.threeStarSlides.insert(r.threeStarSlides.begin(), {from, to});
    }
  };
  if (r.parThreeStars == 0) {
    finish(0);
    return r;
  }

  size_t layerBegin = 0, layerEnd = 1;
  int depth = 0;
  while (layerBegin < layerEnd) {
    // Roads are tested on insertion, so the layer at this depth is already checked though not
    // expanded.
    if (depth >= limits.maxDepth) {
      r.depthSearched = depth;
      finish(0);
      return r;
    }
    for (size_t i = layerBegin; i < layerEnd; ++i) {
      if (ended[i]) continue;
      const Key key = set.keys[i];
      bool done = false;
      s.ForEachSlideOf(key, [&](int from, int to) {
        // After a goal, done turns the remaining callbacks into no-ops.
        if (done || arrivals.Back(i, from, to)) return;
        const Key slid = s.Slid(key, from, to);
        const uint32_t idx = set.Insert(slid, added);
        if (!added) return;
        parent.push_back(static_cast<uint32_t>(i));
        arrivals.Add(from, to);
        const int roadStars = s.StarsAfterSlideInto(slid, to);
        ended.push_back(roadStars >= 0);
        if (roadStars < 0) return;
        if (r.parAnyRoad < 0) r.parAnyRoad = depth + 1;
        // With a par of 3, a later 3-slide road can raise the stars from 1 to 2; a 4-slide road
        // cannot.
        if (r.parAnyRoad == depth + 1 && roadStars > r.anyRoadStars) r.anyRoadStars = roadStars;
        if (roadStars == s.totalStars) {
          r.parThreeStars = depth + 1;
          r.depthSearched = depth + 1;
          finish(idx);
          done = true;
        }
      });
      if (done) return r;
      // The next layer may be incomplete here, so only the current depth counts as searched.
      if (set.keys.size() > limits.maxStates) {
        r.depthSearched = depth;
        finish(0);
        return r;
      }
    }
    layerBegin = layerEnd;
    layerEnd = set.keys.size();
    ++depth;
  }
  r.exhausted = true;
  r.depthSearched = depth;
  finish(0);
  return r;
}

}  // namespace firelane
