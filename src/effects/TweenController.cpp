/*
 * Turns the play flags of two optional tween groups into restarts in LateUpdate, and passes size
 * and duration changes on to a group that exists.
 */
#include "effects/TweenController.h"

namespace firelane {

void TweenController::PlayGroup(std::optional<TweenAnimList>& g) {
  if (!g) return;
  // The group is disabled and put back to its default values before Play, so a replay does not
  // depend on where the last one stopped.
  g->Disable();
  g->SetDefaultValue();
  g->Play();
}

void TweenController::SetTweenOpenAnimScale(float multiple) {
  if (tweenOpenAnim) tweenOpenAnim->SetSize(multiple);
}
void TweenController::SetTweenCloseAnimScale(float multiple) {
  if (tweenCloseAnim) tweenCloseAnim->SetSize(multiple);
}
void TweenController::SetTweenOpenAnimDuration(float duration) {
  if (tweenOpenAnim) tweenOpenAnim->SetDuration(duration);
}
void TweenController::SetTweenCloseAnimDuration(float duration) {
  if (tweenCloseAnim) tweenCloseAnim->SetDuration(duration);
}

void TweenController::LateUpdate() {
  if (tweenOpenAnim && tweenOpenAnim->play) {
    PlayTweenOpenAnim();
    // Cleared after starting, so one request plays the group once and not again every frame.
    tweenOpenAnim->play = false;
  }
  if (tweenCloseAnim && tweenCloseAnim->play) {
    PlayTweenCloseAnim();
    tweenCloseAnim->play = false;
  }
}

}  // namespace firelane
