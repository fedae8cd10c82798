/*
 * Shows a fire on a tile and puts it out, while the tile passed in supplies the scene and runs the
 * timed routine. Hide comes first: it builds the parts the other methods switch on and brings them
 * back to a hidden start. ShowBurning then lights the fire, and ShowFireTurnOff ends it over time.
 * Parts that are absent are skipped.
 */
#include "game/TileFire.h"

#include <cmath>

#include "effects/EffectParticle.h"
#include "game/IAnimationPlayer.h"
#include "game/IconHelp.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace firelane {

const std::array<engine::Vec3, 4> TileFire::FirePosition{{{0, 0, 0}, {0, -60, 0}, {-30, -30, 0}, {30, -30, 0}}};

namespace {
void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}
void Show(engine::Component* c, bool on) {
  if (c) c->node()->SetActive(on);
}
engine::Node* Build(engine::Scene* scene, const engine::Template& tpl, engine::Node* parent) {
  return tpl && parent ? scene->Instantiate(tpl, parent) : nullptr;
}
}  // namespace

void TileFire::Hide(engine::Component& tile) {
  engine::Scene* scene = tile.scene();
  // Each part is built only while its node is missing, so later calls reuse it; its component is
  // fetched in the same step.
  if (!m_goIconHelp && (m_goIconHelp = Build(scene, m_templateHelp, m_parentEndHelp)))
    m_iconHelp = m_goIconHelp->GetComponent<IconHelp>();
  if (!m_goFire && (m_goFire = Build(scene, m_templateFireAni, m_parentFire)))
    m_iconFire = m_goFire->GetComponent<IAnimationPlayer>();
  if (!m_goFireBuilding && (m_goFireBuilding = Build(scene, m_templateFireBuildingAni, m_parentFireBuilding)))
    m_iconFireBuilding = m_goFireBuilding->GetComponent<IAnimationPlayer>();
  Show(m_goIconHelp, false);
  Show(m_goFire, false);
  Show(m_goFireBuilding, false);
  Show(m_goEffectFireTurnOff, false);
  Show(m_goEffectFireSmokeFire, false);
  Show(m_goEffectFireSmokeTurnOff, false);
  // A put-out still waiting would otherwise start its smoke and splash on a tile that has since
  // been set up anew.
  if (m_fireTurnOff) tile.StopRoutine(m_fireTurnOff);
  m_fireTurnOff = {};
  m_isShowFireTurnOff = false;
}

void TileFire::ShowBurning(GameValue::Direction inDirection) {
  // The table is read by the opposite of inDirection; a negative result leaves the flame where it
  // was.
  const int side = static_cast<int>(GameValue::Opposite(inDirection));
  if (m_parentFire && side >= 0) m_parentFire->localPosition = FirePosition[static_cast<size_t>(side)];
  // Reads the flame's position, so it has to follow the line that sets it.
  PlaceHelp();
  Show(m_goFire, true);
  Show(m_goFireBuilding, true);
  Show(m_goEffectFireSmokeFire, true);
  if (m_goEffectFireSmokeFire) m_goEffectFireSmokeFire->Play();
  PlayFire(FireAniType::Default);
}

// Max is not a valid argument: both name tables end at TurnOff.
void TileFire::PlayFire(FireAniType type) {
  const auto i = static_cast<size_t>(type);
  if (m_iconFire) m_iconFire->Play(FireAniName[i]);
  if (m_iconFireBuilding) m_iconFireBuilding->Play(FireBuidingAniName[i]);
}

// The call-for-help bubble sits in the top corner away from the flame, inside the tile, so it
// hides neither the flame nor the neighbouring tiles; mirrored on the left, its tail points inwards.
void TileFire::PlaceHelp() {
  if (!m_parentEndHelp || !m_parentFire) return;
  const float side = m_parentFire->localPosition.x > 0 ? -1.f : 1.f;
  const engine::Vec3 at = m_parentEndHelp->localPosition;
  // Taking the absolute value first keeps repeated calls from flipping the bubble back: with the
  // flame at x 30, a bubble at 40 goes to -40 and stays there; with the flame at 0 or -30 it
  // returns to 40.
  m_parentEndHelp->localPosition = {side * std::fabs(at.x), at.y, at.z};
  const engine::Vec3 sc = m_parentEndHelp->localScale;
  m_parentEndHelp->localScale = {side * std::fabs(sc.x), sc.y, sc.z};
}

void TileFire::PlayEndTileEffect() {
  Show(m_goIconHelp, true);
  if (m_iconHelp) m_iconHelp->Init();
}

void TileFire::ShowFireTurnOff(engine::Component& tile) {
  if (m_fireTurnOff) tile.StopRoutine(m_fireTurnOff);
  m_fireTurnOff = {};
  if (tile.node()->activeInHierarchy()) m_fireTurnOff = tile.StartRoutine(CoFireTurnOff());
}

engine::Routine TileFire::CoFireTurnOff() {
  m_isShowFireTurnOff = true;
  Show(m_goIconHelp, false);
  PlayFire(FireAniType::TurnOff);
  co_await engine::WaitSeconds{2.5f};
  if (m_goEffectFireSmokeFire) m_goEffectFireSmokeFire->Stop();
  Show(m_goEffectFireSmokeTurnOff, true);
  if (m_goEffectFireSmokeTurnOff) m_goEffectFireSmokeTurnOff->Play();
  Show(m_goEffectFireTurnOff, true);
  if (m_goEffectFireTurnOff) m_goEffectFireTurnOff->Play();
  m_isShowFireTurnOff = false;
}

}  // namespace firelane
