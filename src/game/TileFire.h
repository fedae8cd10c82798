#pragma once
// The burning building on an end tile: flame, building, burning and put-out smoke, the splash,
// and the fireman's call for help. A part of its tile rather than a component of its own (a
// component more per cell would cost every frame): the tile shows it while it is an end tile,
// puts it out when the truck arrives, and runs its put-out routine.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "rules/GameValue.h"

namespace firelane {

class IconHelp;
class IAnimationPlayer;
class EffectParticle;

class TileFire {
 public:
  enum class FireAniType { Default = 0, TurnOff = 1, Max = 2 };
  static constexpr std::array<const char*, 2> FireAniName{"Ani_fire_idle", "Ani_fire_die"};
  static constexpr std::array<const char*, 2> FireBuidingAniName{"Ani_fire_building_00_idle",
                                                                 "Ani_fire_building_00_die"};
  static const std::array<engine::Vec3, 4> FirePosition;  // by Direction

  // Scene data. Every one may be absent.
  engine::Node* m_parentEndHelp = nullptr;
  engine::Template m_templateHelp;
  engine::Node* m_parentFire = nullptr;
  engine::Template m_templateFireAni;
  engine::Node* m_parentFireBuilding = nullptr;
  engine::Template m_templateFireBuildingAni;
  EffectParticle* m_goEffectFireTurnOff = nullptr;
  EffectParticle* m_goEffectFireSmokeFire = nullptr;
  EffectParticle* m_goEffectFireSmokeTurnOff = nullptr;

  IconHelp* iconHelp() const { return m_iconHelp; }
  IAnimationPlayer* iconFire() const { return m_iconFire; }
  IAnimationPlayer* iconFireBuilding() const { return m_iconFireBuilding; }
  bool isShowFireTurnOff() const { return m_isShowFireTurnOff; }

  // Builds the parts from their templates once (in the tile's scene), then hides all of it and
  // stops a put-out.
  void Hide(engine::Component& tile);
  // Burning, the flame on the side the road arrives from.
  void ShowBurning(GameValue::Direction inDirection);
  void PlayEndTileEffect();
  // The put-out, as a routine of the tile.
  void ShowFireTurnOff(engine::Component& tile);

 private:
  void PlayFire(FireAniType type);
  void PlaceHelp();
  engine::Routine CoFireTurnOff();

  IconHelp* m_iconHelp = nullptr;
  IAnimationPlayer* m_iconFire = nullptr;
  IAnimationPlayer* m_iconFireBuilding = nullptr;
  engine::Node* m_goIconHelp = nullptr;
  engine::Node* m_goFire = nullptr;
  engine::Node* m_goFireBuilding = nullptr;
  bool m_isShowFireTurnOff = false;
  engine::RoutineHandle m_fireTurnOff;
};

}  // namespace firelane
