#pragma once
// The call-for-help picture on the end tile: replays its open animation every PlayAniTime.
#include "platform/core/Component.h"

namespace firelane {

class TweenController;

class IconHelp : public engine::Component {
 public:
  static constexpr float PlayAniTime = 2.0f;
  TweenController* m_goTween = nullptr;

  void Init();
  int playCount() const { return m_playCount; }

 private:
  engine::Routine CoLoop();
  engine::RoutineHandle m_loop;
  int m_playCount = 0;
};

}  // namespace firelane
