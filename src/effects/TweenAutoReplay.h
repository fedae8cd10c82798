#pragma once
// Replays every value tween of its own object from the start each time the object is shown,
// so looping decorations of a page begin afresh whenever the page opens.
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class UITweener;
}

namespace firelane {

class TweenAutoReplay : public engine::Component {
 public:
  const std::vector<engine::UITweener*>& tweens() const { return m_tweens; }

  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<engine::UITweener*> m_tweens;
};

}  // namespace firelane
