/*
 * Drives the truck along a list of directions, one straight leg at a time. Move starts the first
 * leg; when a leg's tween ends, OnCallbackTweenPos either starts the next one or stops the truck
 * and runs the spray routine. LateUpdate shows star pick-ups while a leg is under way. Init must
 * come before Move, since the legs take their positions from the parent's map.
 */
#include "game/Ball.h"

#include <cmath>
#include <cstdlib>

#include "common/Debug.h"
#include "common/Format.h"
#include "game/BoardSound.h"
#include "game/GameWaterPipe.h"
#include "game/IAnimationPlayer.h"
#include "game/Tile.h"
#include "effects/EffectParticle.h"
#include "platform/core/Node.h"
#include "platform/ui/TweenPosition.h"
#include "rules/MapInfo.h"

namespace firelane {

using Dir = GameValue::Direction;

engine::TweenPosition* Ball::PositionTween() { return engine::TweenPosition::Ensure(node(), m_goTweenPos); }

void Ball::Init(engine::IntVec2 startPos, Dir startDirection, float scale, GameWaterPipe* parent) {
  m_parent = parent;
  m_currPos = startPos;
  m_currDirection = startDirection;
  m_isMoving = false;
  m_moveBallDirection.clear();
  m_moveBallDirectionIdx = 0;
  m_stars.clear();
  m_legs.clear();
  m_legCells.clear();
  // Switched off before the position is set, so a leg still running cannot pull the truck away
  // from the start cell.
  PositionTween()->SetEnabled(false);
  SetDirection(startDirection);
  node()->localPosition = GameValue::GetPos(startPos, parent->mapInfo());
  node()->localScale = {scale, scale, 1};
  // A spray left over from the previous round would otherwise wake later and put out the fire on
  // the new board.
  if (m_turnOff) StopRoutine(m_turnOff);
  m_turnOff = {};
  m_isShowTurnOffFire = false;
  PlayAni(AniType::Default);
  if (m_goEffectMove) {
    m_goEffectMove->Stop();
    m_goEffectMove->node()->SetActive(false);
  }
}

void Ball::SetDirection(Dir direction) {
  const int i = static_cast<int>(direction);
  // Guards the index into DirectionRotation; a value out of range is logged and the picture keeps
  // its last angle.
  if (i < 0 || i >= static_cast<int>(Dir::Max)) {
    Debug::LogError(Format("[Ball] Invalid Direction:{0}", i));
    return;
  }
  if (m_goPicture) m_goPicture->localEulerAngles = {0, 0, GameValue::DirectionRotation[static_cast<size_t>(i)]};
}

void Ball::PlayAni(AniType type) {
  if (m_ani) m_ani->Play(AniName[static_cast<size_t>(type)]);
}

void Ball::Move(const std::vector<Dir>& moveBallDirection, const std::vector<StarPickup>& stars) {
  m_moveBallDirection = moveBallDirection;
  m_stars = stars;
  m_moveBallDirectionIdx = 0;
  if (m_moveBallDirection.empty()) {
    Debug::LogError("[Ball] Error MoveBallDirection is Empty");
    return;
  }
  m_isMoving = true;
  m_moveBallSoundIdx = BoardSound::PlaySfx(BoardSound::SoundType::FireEngineMove);
  if (m_goEffectMove) {
    m_goEffectMove->node()->SetActive(true);
    m_goEffectMove->Play();
  }
  // The first leg takes the direction given to Init, not the list's first entry.
  DriveLeg(m_currDirection);
}

// Gathers equal steps into one leg. With Right, Right, Up and d = Right, the index goes to 2 and
// the leg is two cells long. The next call, with Up, uses the last step and covers no cells, so it
// only turns the truck towards the building.
void Ball::DriveLeg(Dir d) {
  engine::IntVec2 target = m_currPos;
  while (m_moveBallDirectionIdx < static_cast<int>(m_moveBallDirection.size()) &&
         m_moveBallDirection[static_cast<size_t>(m_moveBallDirectionIdx)] == d) {
    ++m_moveBallDirectionIdx;
    // The road's last step enters the building's tile, which the truck stops before.
    if (m_moveBallDirectionIdx == static_cast<int>(m_moveBallDirection.size())) break;
    target = target + GameValue::Diff(d);
  }
  MoveBall(d, target);
}

void Ball::MoveBall(Dir d, engine::IntVec2 target) {
  const engine::IntVec2 from = m_currPos;
  const int cells = std::abs(target.x - from.x) + std::abs(target.y - from.y);
  // The logical position jumps to the target at once; the node follows with the tween, so the two
  // differ during a leg.
  m_currPos = target;
  SetDirection(d);
  m_legCells.clear();
  for (int k = 1; k <= cells; ++k) m_legCells.push_back(from + engine::IntVec2{GameValue::Diff(d).x * k, GameValue::Diff(d).y * k});
  m_legReached = 0;
  m_legStart = GameValue::GetPos(from, m_parent->mapInfo());
  const float duration = MoveTime * static_cast<float>(cells);
  m_legs.push_back({d, from, target, duration});

  engine::TweenPosition* tw = PositionTween();
  tw->from = m_legStart;
  tw->to = GameValue::GetPos(target, m_parent->mapInfo());
  tw->duration = duration;
  // The same tween serves each leg, so the earlier callback is dropped before this leg's is added.
  tw->ClearOnFinished();
  tw->AddOnFinished([this] { OnCallbackTweenPos(); });
  tw->SetEnabled(true);
  tw->ResetToBeginning();
  tw->PlayForward();
}

void Ball::PickUpStars(bool legEnded) {
  // m_legReached only grows within a leg, so a cell is handled once although this runs each frame
  // and again at the leg's end.
  if (!m_isMoving || m_legReached >= m_legCells.size()) return;
  size_t reached = m_legCells.size();
  if (!legEnded) {
    // A cell is reached when the truck's centre has crossed into it (half a cell short of its centre).
    const engine::Vec3 moved = node()->localPosition - m_legStart;
    const MapInfo& map = m_parent->mapInfo();
    // A leg runs along one axis, so one term is about zero. With a width of 100, a move of 160 is
    // 1.6 cells, and floor(2.1) gives 2 cells reached.
    const float cellsMoved = std::fabs(moved.x) / static_cast<float>(map.width) +
                             std::fabs(moved.y) / static_cast<float>(map.height);
    reached = std::min(m_legCells.size(), static_cast<size_t>(std::max(0.f, std::floor(cellsMoved + 0.5f))));
  }
  for (; m_legReached < reached; ++m_legReached) {
    const engine::IntVec2 cell = m_legCells[m_legReached];
    for (const StarPickup& star : m_stars) {
      if (star.cell != cell) continue;
      m_parent->AddStar(star.starIdx, cell);
      if (Tile* t = m_parent->TileAt(cell)) t->InitStar(0);
    }
  }
}

void Ball::LateUpdate() { PickUpStars(false); }

void Ball::OnCallbackTweenPos() {
  if (!m_isMoving) return;
  // The rest of the leg is settled first, because the next MoveBall clears m_legCells.
  PickUpStars(true);
  if (m_moveBallDirectionIdx >= static_cast<int>(m_moveBallDirection.size())) {
    BoardSound::StopSfx(m_moveBallSoundIdx);
    m_isMoving = false;
    if (m_goEffectMove) {
      m_goEffectMove->Stop();
      m_goEffectMove->node()->SetActive(false);
    }
    if (m_turnOff) StopRoutine(m_turnOff);
    m_turnOff = StartRoutine(CoTurnOffFire());
    return;
  }
  DriveLeg(m_moveBallDirection[static_cast<size_t>(m_moveBallDirectionIdx)]);
}

// The flag covers the whole sequence, 0.8 s of transition and 1.8 s of water, and the board's
// IsEndToMoveBall waits on it. The fire starts to go out when the water begins, not when the truck
// arrives.
engine::Routine Ball::CoTurnOffFire() {
  m_isShowTurnOffFire = true;
  PlayAni(AniType::Trans);
  co_await engine::WaitSeconds{TransTime};
  m_waterSoundIdx = BoardSound::PlaySfx(BoardSound::SoundType::WaterPush);
  PlayAni(AniType::Water);
  if (m_parent) m_parent->ShowFireTurnOff();
  co_await engine::WaitSeconds{WaterTime};
  BoardSound::StopSfx(m_waterSoundIdx);
  m_isShowTurnOffFire = false;
}

}  // namespace firelane
