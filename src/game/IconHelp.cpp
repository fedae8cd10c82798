#include "game/IconHelp.h"

#include "effects/TweenController.h"
#include "platform/core/Node.h"

namespace firelane {

void IconHelp::Init() {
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
