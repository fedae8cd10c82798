#pragma once
// Builds the shipped packs: one stage per place from its recipe and seed, the runs between hard
// stages ordered by difficulty, and places whose stage spoils the pack's curve made again from
// their next seeds. Everything depends on the recipes and seeds alone, so a build is repeatable.
#include <functional>
#include <string>
#include <vector>

#include "levels/StageGenerator.h"
#include "levels/StageStructure.h"

namespace firelane::PackBuilder {

struct Built {
  GeneratedStage stage;
  uint32_t seed = 0;  // the seed that made it
  StageStructureMeasures structure;  // measured only when places choose among candidates
};

// The 25 stages of each channel asked for, in play order; false with the reason when a place
// finds no stage or a pack's curve cannot be mended. `progress` gets one line per stage made.
// With `candidates` above one (0: each pack's own, LevelPacks::Candidates), each place takes the
// best by search shape of that many accepted stages, a stage with as many positions within par
// as the finale is made again (in packs aimed at traps, from stages with fewer), and a pack short of its stages with a trap
// (LevelPacks::TrapStages) sends places without one to look further for one.
bool Build(const TileCatalogue& catalogue, const std::vector<int>& channels, int threads,
           std::vector<std::vector<Built>>& packs, std::string& error,
           const std::function<void(const std::string&)>& progress = {}, int candidates = 0);

// The places whose stage breaks the curve: as hard as the finale, not easier than the hard stage
// ending its run, or after a hard stage and easier than half of it.
std::vector<int> Offenders(const std::vector<Built>& pack);
// The places a pack `missing` stages with a trap sends to look for one: those without a trap, the
// hard ones last and never the finale; as many as run at once and two spare, or, `exact`, just
// as many as are missing, the least sent before (`timesSent`, by slot of `pack`) first.
std::vector<int> HuntSlots(const std::vector<Built>& pack, const std::vector<int>& timesSent, int missing, int threads,
                           bool exact);
// The places whose stage has as many positions within par as the finale.
std::vector<int> SearchOffenders(const std::vector<Built>& pack);

}  // namespace firelane::PackBuilder
