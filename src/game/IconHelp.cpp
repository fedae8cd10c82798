#include "game/IconHelp.h"

#include "effects/TweenController.h"
#include "platform/core/Node.h"
#include "platform/ui/UITweener.h"

namespace firelane {

void IconHelp::Init() {
  // The bounce is an attention loop, not a move the player follows.
  if (m_goTween)
    for (auto* t : m_goTween->node()->GetComponentsInChildren<engine::UITweener>(true)) t->ambient = true;
  if (m_loop) StopRoutine(m_loop);
  m_loop = {};
  // Hiding the object ends the loop (its routines stop with it).
  if (node()->activeInHierarchy()) m_loop = StartRoutine(CoLoop());
}

engine::Routine IconHelp::CoLoop() {
  for (;;) {
    ++m_playCount;
    if (m_goTween) m_goTween->PlayTweenOpenAnim();
    co_await engine::WaitSeconds{PlayAniTime};
  }
}

}  // namespace firelane
