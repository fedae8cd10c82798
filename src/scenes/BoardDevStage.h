#pragma once
// Stages for the development scene: a random road from a start tile to an end tile, decoy
// pieces and empty cells around it, shuffled by legal slides whose reverse solves it.
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "rules/BoardRules.h"
#include "rules/CSVStageTileInfo.h"
#include "game/GameWaterPipe.h"

namespace firelane {

struct DevStage {
  std::shared_ptr<StageLayout> layout;
  std::vector<std::pair<engine::IntVec2, engine::IntVec2>> solution;  // slides, in order
};

DevStage MakeDevStage(int size, unsigned seed, const GameWaterPipe::TileLookup& lookup);

}  // namespace firelane
