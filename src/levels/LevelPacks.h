#pragma once
// The shipped level packs: eight channels of 25 stages, boards from 4x4 in the first to 8x8 in
// the last. Each stage's recipe and seed are fixed here, so the packs regenerate identically.
#include <cstdint>

#include "levels/StageGenerator.h"

namespace firelane::LevelPacks {

constexpr int PackCount = 8;
constexpr int StagesPerPack = 25;

int BoardSize(int channel);
// The par aimed at: rising through the pack, each fifth stage a hard one and the next easier.
int TargetPar(int channel, int stageIdx);
bool IsHardStage(int stageIdx);
StageRecipe Recipe(int channel, int stageIdx);
uint32_t Seed(int channel, int stageIdx);
// Accepted stages each place of the pack chooses among by search shape; above one, the pack is
// also held to the search rules (PackShape::CheckPack).
int Candidates(int channel);
// Stages with a trap the pack is built to reach, more than the pack before it; 0 for packs
// chosen before traps were aimed at, whose stages are still made as they were.
int TrapStages(int channel);
// The median positions within par an aimed pack lifts its own past: the pack before's as shipped,
// or above it for a pack made beside the pack before; 0 when not aimed.
size_t MedianToPass(int channel);
// Whether a pack short of stages with a trap sends out only as many places as it lacks, in more
// rounds, rather than a few spare: the last packs must not pass their aim by much, as each pack
// needs more stages with a trap than the one before and a pack has only so many.
bool HuntsExactly(int channel);
// Whether the pack's branching per slide keeps up with its stage number yet.
bool BranchingClimbs(int channel);
// Bound the shipped stages are solved within (by the generator and by the content test).
SolverLimits ShippedLimits();
// Bound the shipped stages are measured within, by the generator and by the content test.
AnalysisLimits ShippedAnalysisLimits();
// What each shipped stage must offer in its place, and what each pack's curve must show.
StageRules::Requirements Requirements(int channel, int stageIdx);
StageRules::PackRules PackCurveRules();
// What a shipped stage is held to: ordering by difficulty moves stages within a run, so whether
// the stars matter is counted over the pack rather than asked of a place.
StageRules::Requirements ShippedRequirements(int channel, int stageIdx);

}  // namespace firelane::LevelPacks
