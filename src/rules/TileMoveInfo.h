#pragma once
// One tile move as recorded for undo.
#include "platform/core/Math.h"

namespace firelane {

struct TileMoveInfo {
  engine::IntVec2 from;
  engine::IntVec2 to;
  TileMoveInfo(engine::IntVec2 from_, engine::IntVec2 to_) : from(from_), to(to_) {}
};

}  // namespace firelane
