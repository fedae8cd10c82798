/*
 * Names the sprite parts of a star's fireman and plays randomly picked motions one after another.
 * Init may be called again at any time: it stops the running loop before starting a new one, and
 * in the map tool it plays only the first motion.
 */
#include "game/IconStarAni.h"

#include "common/Debug.h"
#include "common/Format.h"
#include "common/Const.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/ui/UISprite.h"

namespace firelane {

void IconStarAni::Awake() {
  if (m_goIcon.size() != static_cast<size_t>(AniType::Max))
    Debug::LogError(Format("[IconStarAni] Error m_goIcon.Length != (int)AniType.Max({0}/{1})", m_goIcon.size(),
                           static_cast<int>(AniType::Max)));
  for (auto* s : m_goIcon)
    if (s) s->node()->SetActive(true);
}

void IconStarAni::Init(int starIdx) {
  m_starIdx = starIdx;
  // Both numbers count from 1: starIdx 1 gives motion_fireman02_01 for the first part and
  // motion_fireman02_02 for the second.
  for (size_t i = 0; i < m_goIcon.size(); ++i)
    if (m_goIcon[i]) m_goIcon[i]->spriteName = Format("motion_fireman{0:00}_{1:00}", starIdx + 1, i + 1);
  if (m_loop) StopRoutine(m_loop);
  m_loop = {};
  if (Const::Inst() && Const::Inst()->isMapTool) {
    if (m_ani) m_ani->Play(AniName[0]);
    return;
  }
  if (node()->activeInHierarchy()) m_loop = StartRoutine(CoMotionLoop());
}

engine::Routine IconStarAni::CoMotionLoop() {
  for (;;) {
    const int pick = engine::Random::Range(0, static_cast<int>(AniType::Max));
    if (m_ani) m_ani->Play(AniName[static_cast<size_t>(pick)]);
    // Gives the new motion time to begin; the test below could otherwise still read the finished
    // time of the one before.
    co_await engine::WaitSeconds{0.1f};
    if (!m_ani) co_return;
    co_await engine::WaitUntil{[this] { return m_ani->normalizedTime() >= 1.f; }};
  }
}

}  // namespace firelane
