/*
 * Plays either half of a screen fade in one routine, CoFade, and runs the caller's callback when
 * the half has ended. The stored callback also serves as the lock: while one is held, a new
 * request is refused and its own callback is dropped. The playing flag and the blocker go up
 * together before the animation and come down together before the callback.
 */
#include "screens/FadeInOutManager.h"

#include "common/Debug.h"
#include "effects/TweenController.h"
#include "platform/core/Node.h"

namespace firelane {

void FadeInOutManager::Awake() { m_inst = this; }

void FadeInOutManager::OnDestroy() {
  // Compared first, so destroying an older instance does not clear a newer one that has registered
  // since.
  if (m_inst == this) m_inst = nullptr;
}

void FadeInOutManager::Init() {
  if (m_goTween) m_goTween->node()->SetActive(false);
  if (m_goBlocker) m_goBlocker->SetActive(false);
  m_isPlaying = false;
}

void FadeInOutManager::PlayFadeOut(OnCallback callback) {
  if (m_callback) {
    Debug::LogError("[FadeInOutManager] Error PlayFadeOut callback != null");
    return;
  }
  m_callback = std::move(callback);
  StartRoutine(CoFade(true));
}

void FadeInOutManager::PlayFadeIn(OnCallback callback) {
  if (m_callback) {
    Debug::LogError("[FadeInOutManager] Error PlayFadeIn callback != null");
    return;
  }
  m_callback = std::move(callback);
  StartRoutine(CoFade(false));
}

engine::Routine FadeInOutManager::CoFade(bool fadeOut) {
  m_isPlaying = true;
  if (m_goBlocker) m_goBlocker->SetActive(true);
  co_await engine::NextFrame{};
  float time = 0;
  if (m_goTween) {
    m_goTween->node()->SetActive(true);
    // The play time is read before the group plays, as the wait below is its length.
    if (fadeOut) {
      time = m_goTween->GetPlayingTimeCloseAnim();
      m_goTween->PlayTweenCloseAnim();
    } else {
      time = m_goTween->GetPlayingTimeOpenAnim();
      m_goTween->PlayTweenOpenAnim();
    }
  }
  // With no tween wired the time is still 0, so the change goes through without an animation.
  co_await engine::WaitSeconds{time};
  m_isPlaying = false;
  if (m_goBlocker) m_goBlocker->SetActive(false);
  // Emptied first, so the callback may start the next half.
  if (m_callback) {
    // Moved into a local because the call may store a new callback in m_callback.
    OnCallback callback = std::move(m_callback);
    m_callback = nullptr;
    callback();
  }
}

}  // namespace firelane
