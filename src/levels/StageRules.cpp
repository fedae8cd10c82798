/*
 * Judges stage measures against thresholds and returns the complaints as text, for one stage or
 * for a pack in play order. The stage generator lets Decided stop a measuring search early and
 * then runs Check on what was measured. So a rule that more searching could still satisfy has to
 * appear in both, or a stage is rejected too soon.
 */
#include "levels/StageRules.h"

#include "common/Format.h"

namespace firelane::StageRules {
namespace {

// Multiplied out so that zero movable tiles need no division and pass as 0 <= 0. With 12 movable
// tiles and 10 percent allowed, one frozen tile passes (100 <= 120) and two fail (200 > 120).
bool FrozenOk(const StageMeasures& m, const Requirements& req) {
  return m.frozenTiles * 100 <= req.maxFrozenPercent * m.movableTiles;
}

}  // namespace

std::vector<std::string> Check(const StageMeasures& m, const Requirements& req) {
  std::vector<std::string> out;
  // These three return alone, because the rules below compare pars that mean something only after
  // a search that found a three-star clear.
  if (!m.valid) return {"the board cannot be searched"};
  if (m.par == 0) return {"the quiz road is already complete"};
  if (m.parThreeStars < 0) return {"no three-star clear within the search bound"};
  if (m.unreachedEmpties > 0) out.push_back(Format("{0} empty cells no tile can slide into", m.unreachedEmpties));
  if (!FrozenOk(m, req))
    out.push_back(Format("{0} of {1} movable tiles never move (at most {2}%)", m.frozenTiles, m.movableTiles,
                         req.maxFrozenPercent));
  if (m.firstMoves < req.minFirstMoves)
    out.push_back(Format("{0} legal first moves (at least {1})", m.firstMoves, req.minFirstMoves));
  if (m.reachable < req.minReachable)
    out.push_back(Format("{0} reachable positions (at least {1})", m.reachable, req.minReachable));
  if (req.needImperfect && m.parImperfect < 0) out.push_back("no clear short of three stars");
  if (req.starsMatter && !m.starsMatter()) out.push_back("the shortest clear already carries three stars");
  if (m.traps < req.minTraps) out.push_back(Format("{0} early-finish traps (at least {1})", m.traps, req.minTraps));
  // At 50 percent a three-star par of 9 needs a par of 5: 400 < 450 is reported, 500 is not.
  if (m.par * 100 < req.minParPercent * m.parThreeStars)
    out.push_back(Format("par {0} is a short escape from three-star par {1}", m.par, m.parThreeStars));
  if (m.parHint < 0 || m.parHint > m.parThreeStars + req.hintSlack)
    out.push_back(Format("the hint's road takes {0} slides, three-star par {1}", m.parHint, m.parThreeStars));
  return out;
}

// True means that searching on cannot help, not that the stage passes: Check may still report too
// few first moves or traps.
bool Decided(const StageMeasures& m, const Requirements& req) {
  if (!StageAnalysis::SearchedPastPar(m)) return false;
  // Whatever more searching cannot change is settled already; these can still come true.
  return m.unreachedEmpties == 0 && FrozenOk(m, req) && m.reachable >= req.minReachable &&
         (!req.needImperfect || m.parImperfect >= 0);
}

std::vector<std::string> CheckPack(const std::vector<StageMeasures>& stages, const PackRules& rules) {
  std::vector<std::string> out;
  const int n = static_cast<int>(stages.size());
  // An empty pack passes even when minStarsMatter is above zero; d.back() below needs at least one
  // stage.
  if (n == 0) return out;
  std::vector<double> d;
  int starsMatter = 0;
  for (auto& m : stages) {
    d.push_back(m.difficulty());
    starsMatter += m.starsMatter() ? 1 : 0;
  }
  if (starsMatter < rules.minStarsMatter)
    out.push_back(Format("the stars matter in {0} stages (at least {1})", starsMatter, rules.minStarsMatter));
  for (int i = 0; i + 1 < n; ++i)
    if (d[static_cast<size_t>(i)] >= d.back())
      out.push_back(Format("stage {0} is as hard as the finale ({1:f1} against {2:f1})", i + 1, d[static_cast<size_t>(i)],
                           d.back()));
  // With hardEvery at 5 the hard stages are indexes 4, 9 and 14, reported as stages 5, 10 and 15.
  // It must be at least 1, being the loop's step as well.
  for (int h = rules.hardEvery - 1; h < n; h += rules.hardEvery) {
    const double hard = d[static_cast<size_t>(h)];
    for (int i = h - rules.hardEvery + 1; i < h; ++i) {
      if (d[static_cast<size_t>(i)] >= hard)
        out.push_back(Format("stage {0} is not easier than hard stage {1}", i + 1, h + 1));
      // The first stage of a run is exempt, so difficulty may drop after a hard stage; equal
      // neighbours pass.
      if (i > h - rules.hardEvery + 1 && d[static_cast<size_t>(i)] < d[static_cast<size_t>(i) - 1])
        out.push_back(Format("stage {0} is easier than stage {1} before it", i + 1, i));
    }
    // After a hard stage of 8.0 a later 4.0 passes and 3.9 is reported.
    for (int i = h + 1; i < n; ++i)
      if (d[static_cast<size_t>(i)] * 2 < hard)
        out.push_back(Format("stage {0} is easier than half of hard stage {1}", i + 1, h + 1));
  }
  return out;
}

}  // namespace firelane::StageRules
