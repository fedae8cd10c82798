#pragma once
// The fire truck: waits on the start tile, drives the solved road in straight legs, shows the
// pick-up of each star it was told the road carries as it reaches its cell, stops before the
// building and sprays it.
#include <array>
#include <vector>

#include "rules/GameValue.h"
#include "platform/core/Component.h"

namespace engine {
class TweenPosition;
}

namespace firelane {

class GameWaterPipe;
class IAnimationPlayer;
class EffectParticle;

class Ball : public engine::Component {
 public:
  enum class AniType { Default = 0, Trans = 1, Water = 2, Max = 3 };
  static constexpr std::array<const char*, 3> AniName{"Ani_firetrucks_idle", "Ani_firetrucks_trans",
                                                      "Ani_firetrucks_water"};
  static constexpr float TransTime = 0.8f;
  static constexpr float WaterTime = 1.8f;

  // Scene data.
  float MoveTime = 0.25f;
  engine::TweenPosition* m_goTweenPos = nullptr;
  IAnimationPlayer* m_ani = nullptr;
  engine::Node* m_goPicture = nullptr;  // turned to face the driving direction
  EffectParticle* m_goEffectMove = nullptr;

  engine::IntVec2 currPos() const { return m_currPos; }
  GameValue::Direction currDirection() const { return m_currDirection; }
  bool isMoving() const { return m_isMoving; }
  bool isShowTurnOffFire() const { return m_isShowTurnOffFire; }
  const std::vector<GameValue::Direction>& moveBallDirection() const { return m_moveBallDirection; }
  int moveBallDirectionIdx() const { return m_moveBallDirectionIdx; }

  // A star on the road: its cell and its index (0..2).
  struct StarPickup {
    engine::IntVec2 cell;
    int starIdx = 0;
  };

  void Init(engine::IntVec2 startPos, GameValue::Direction startDirection, float scale, GameWaterPipe* parent);
  void Move(const std::vector<GameValue::Direction>& moveBallDirection, const std::vector<StarPickup>& stars = {});
  void OnCallbackTweenPos();
  void SetDirection(GameValue::Direction direction);
  void PlayAni(AniType type);

  // A leg as driven: its direction, the cells it crossed and its length in seconds.
  struct Leg {
    GameValue::Direction direction;
    engine::IntVec2 from, to;
    float duration;
  };
  const std::vector<Leg>& legs() const { return m_legs; }

  void LateUpdate() override;

 private:
  engine::TweenPosition* PositionTween();
  void DriveLeg(GameValue::Direction d);
  void MoveBall(GameValue::Direction d, engine::IntVec2 target);
  // Shows the pick-ups of the leg's cells the truck has reached (all of them at the leg's end).
  void PickUpStars(bool legEnded);
  engine::Routine CoTurnOffFire();

  GameWaterPipe* m_parent = nullptr;
  engine::IntVec2 m_currPos;
  GameValue::Direction m_currDirection = GameValue::Direction::None;
  std::vector<GameValue::Direction> m_moveBallDirection;
  int m_moveBallDirectionIdx = 0;
  bool m_isMoving = false;
  bool m_isShowTurnOffFire = false;
  int m_moveBallSoundIdx = 0;
  int m_waterSoundIdx = 0;
  engine::RoutineHandle m_turnOff;
  std::vector<StarPickup> m_stars;
  std::vector<Leg> m_legs;
  std::vector<engine::IntVec2> m_legCells;
  size_t m_legReached = 0;
  engine::Vec3 m_legStart;
};

}  // namespace firelane
