#pragma once
// Breadth-first search over the positions a quiz can reach by the player's slides (hold tiles
// never move). It finds the fewest slides to any complete road and the fewest to a complete
// road through all three stars. A position whose road is complete ends play in the game (the
// truck drives at once), so the search never slides on from one.
#include <cstddef>
#include <utility>
#include <vector>

#include "rules/BoardState.h"

namespace firelane {

struct SolverLimits {
  size_t maxStates = 4'000'000;  // positions kept before the search gives up
  int maxDepth = 80;             // slides searched at most
};

struct SolveResult {
  using Slide = std::pair<engine::IntVec2, engine::IntVec2>;  // from, to
  bool valid = false;            // false: the board has no start tile or too many kinds of tiles
  int parAnyRoad = -1;           // fewest slides to a complete road; -1 when none was found
  int parThreeStars = -1;        // fewest slides to a complete road through every star; -1 none found
  int anyRoadStars = 0;          // most stars seen on a road of parAnyRoad slides
  // Every position within this many slides was searched. When parThreeStars is -1 it is a proof
  // that no solution of at most this many slides exists; with `exhausted`, that none exists.
  int depthSearched = 0;
  bool exhausted = false;        // every reachable position was searched
  size_t states = 0;             // positions visited
  std::vector<Slide> threeStarSlides;  // one shortest three-star solution, in play order
};

class StageSolver {
 public:
  static SolveResult Solve(const BoardState& quiz, const SolverLimits& limits = {});
  // The stars (cells carrying one) that the complete road of `board` passes; -1 when the road
  // is not complete.
  static int StarsOnRoad(const BoardState& board);
};

}  // namespace firelane
