#include "levels/LevelPacks.h"

#include <algorithm>
#include <array>

namespace firelane::LevelPacks {
namespace {

struct PackShape {
  int size;
  int parMin, parMax;      // target three-star par of the first and last stage
  int roadMin, roadMax;    // road cells of the first and last stage
  int holdRoadMax;         // road pieces fixed in place by the last stage
  int holdDecoysMin, holdDecoysMax;
  int empties;
};

constexpr std::array<PackShape, PackCount> Packs{{
    {4, 2, 10, 6, 10, 2, 0, 2, 2},
    {5, 4, 12, 8, 13, 3, 1, 4, 2},
    {5, 6, 14, 9, 15, 3, 2, 5, 2},
    {6, 6, 15, 10, 18, 4, 4, 8, 2},
    {6, 8, 16, 12, 20, 4, 5, 9, 2},
    {7, 8, 17, 13, 23, 5, 8, 13, 2},
    {7, 10, 18, 15, 25, 5, 9, 14, 2},
    {8, 10, 20, 16, 28, 6, 12, 20, 2},
}};

const PackShape& Pack(int channel) { return Packs[static_cast<size_t>(std::clamp(channel, 1, PackCount) - 1)]; }
int Lerp(int a, int b, int i) { return a + (b - a) * i / (StagesPerPack - 1); }

}  // namespace

int BoardSize(int channel) { return Pack(channel).size; }
bool IsHardStage(int stageIdx) { return stageIdx % 5 == 4; }

int TargetPar(int channel, int stageIdx) {
  const PackShape& p = Pack(channel);
  int par = Lerp(p.parMin, p.parMax, stageIdx);
  if (stageIdx == StagesPerPack - 1) par += 4;
  else if (IsHardStage(stageIdx)) par += 3;
  else if (stageIdx > 0 && IsHardStage(stageIdx - 1)) par -= 2;
  return std::max(par, 2);
}

StageRecipe Recipe(int channel, int stageIdx) {
  const PackShape& p = Pack(channel);
  StageRecipe r;
  r.size = p.size;
  r.roadLength = Lerp(p.roadMin, p.roadMax, stageIdx);
  r.holdRoad = Lerp(0, p.holdRoadMax, stageIdx);
  r.holdDecoys = Lerp(p.holdDecoysMin, p.holdDecoysMax, stageIdx);
  r.empties = p.empties;
  r.minPar = TargetPar(channel, stageIdx);
  r.maxPar = r.minPar + 1;
  r.limits = ShippedLimits();
  r.require = Requirements(channel, stageIdx);
  r.analysis = ShippedAnalysisLimits();
  return r;
}

StageRules::Requirements Requirements(int channel, int stageIdx) {
  const int n = BoardSize(channel);
  StageRules::Requirements q;
  // Room to explore grows with the board; small boards leave no tile stuck.
  static constexpr std::array<size_t, 5> MinReachable{3'000, 10'000, 30'000, 60'000, 100'000};
  q.minReachable = MinReachable[static_cast<size_t>(std::clamp(n, 4, 8) - 4)];
  q.maxFrozenPercent = n <= 5 ? 0 : 10;
  q.minFirstMoves = 2;
  // The first stages teach the road alone; from then on a careless road can miss a fireman.
  q.needImperfect = !(channel == 1 && stageIdx < 5);
  q.starsMatter = stageIdx % 2 == 1 || stageIdx == StagesPerPack - 1;
  q.minParPercent = stageIdx == StagesPerPack - 1 ? 75 : 50;
  q.hintSlack = 1;
  return q;
}

StageRules::Requirements ShippedRequirements(int channel, int stageIdx) {
  StageRules::Requirements q = Requirements(channel, stageIdx);
  q.starsMatter = false;
  return q;
}

StageRules::PackRules PackCurveRules() {
  StageRules::PackRules p;
  p.minStarsMatter = (StagesPerPack + 1) / 2;
  p.hardEvery = 5;
  return p;
}

AnalysisLimits ShippedAnalysisLimits() {
  AnalysisLimits l;
  l.maxStates = 2'000'000;
  l.maxDepth = 60;
  return l;
}

uint32_t Seed(int channel, int stageIdx) {
  return 20261223u + static_cast<uint32_t>(channel) * 100000u + static_cast<uint32_t>(stageIdx) * 1000u;
}

int Candidates(int channel) { return channel >= 3 && channel <= 7 ? 12 : 1; }
// Each pack aims just past what the pack before shipped with, except pack 7: it was made beside
// pack 6, so it aimed past what pack 6 was expected to reach (pack 6 hunted for exactly 21
// stages with a trap and shipped with 21 and a median of 46,515; pack 7 with 23 and 113,483).
int TrapStages(int channel) {
  static constexpr int Aim[] = {0, 0, 0, 0, 11, 13, 21, 23, 24};
  return channel >= 1 && channel <= PackCount ? Aim[channel] : 0;
}
size_t MedianToPass(int channel) {
  static constexpr size_t Aim[] = {0, 0, 0, 0, 19'520, 27'074, 33'000, 55'000, 113'483};
  return channel >= 1 && channel <= PackCount ? Aim[channel] : 0;
}
bool HuntsExactly(int channel) { return channel >= 6; }
bool BranchingClimbs(int channel) { return channel < 3 || channel > 7; }

SolverLimits ShippedLimits() {
  SolverLimits l;
  l.maxStates = 1'500'000;
  l.maxDepth = 40;
  return l;
}

}  // namespace firelane::LevelPacks
