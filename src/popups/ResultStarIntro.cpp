/*
 * One finish handler, added in Awake, serves every replay; OnEnable clears the landed flag, then
 * enables and rewinds the tween.
 */
#include "popups/ResultStarIntro.h"

#include "effects/EffectParticle.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

namespace firelane {

void ResultStarIntro::Awake() {
  tween->AddOnFinished([this] {
    landed = true;
    if (burst && icon->alpha() >= 1) burst->Play();
  });
}

void ResultStarIntro::OnEnable() {
  landed = false;
  tween->SetEnabled(true);
  tween->ResetToBeginning();
}

}  // namespace firelane
