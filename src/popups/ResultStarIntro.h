#pragma once
// Brings a result star in (a pop from nothing, after its turn's delay) each time it is shown,
// and bursts as it lands when it was earned (drawn at full alpha).
#include "platform/core/Component.h"

namespace engine {
class TweenScale;
class UISprite;
}  // namespace engine

namespace firelane {

class EffectParticle;

class ResultStarIntro : public engine::Component {
 public:
  engine::TweenScale* tween = nullptr;
  engine::UISprite* icon = nullptr;
  EffectParticle* burst = nullptr;
  bool landed = false;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace firelane
