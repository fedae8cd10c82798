/*
 * Offers the same operations twice, once for each group, and each checks first that its group
 * exists. The parameterless list operations share one helper that takes a member pointer, while
 * starting a group goes through PlayGroup, which rewinds first. A group can be started at once by
 * its play method, or by setting its play flag, which LateUpdate picks up and clears.
 */
#pragma once
// The open and close tween groups of an object: rewound, played, stopped and measured with
// one call. An absent group makes its operations do nothing (time 0, not playing).
#include <optional>

#include "effects/TweenAnimList.h"
#include "platform/core/Component.h"

namespace firelane {

class TweenController : public engine::Component {
 public:
  std::optional<TweenAnimList> tweenOpenAnim;
  std::optional<TweenAnimList> tweenCloseAnim;

  // The comma only puts the two calls in sequence: the open group is reset first, then the close
  // group.
  void Reset() { ResetTweenOpenAnim(), ResetTweenCloseAnim(); }
  void ResetTweenOpenAnim() { Each(tweenOpenAnim, &TweenAnimList::Reset); }
  void ResetTweenCloseAnim() { Each(tweenCloseAnim, &TweenAnimList::Reset); }
  void PlayTweenOpenAnim() { PlayGroup(tweenOpenAnim); }
  void PlayTweenCloseAnim() { PlayGroup(tweenCloseAnim); }
  void SetStartOpenAni() { Each(tweenOpenAnim, &TweenAnimList::ResetStart); }
  void SetStartCloseAni() { Each(tweenCloseAnim, &TweenAnimList::ResetStart); }
  void SetEndOpenAnim() { Each(tweenOpenAnim, &TweenAnimList::ResetEnd); }
  void SetEndCloseAnim() { Each(tweenCloseAnim, &TweenAnimList::ResetEnd); }
  void DisableOpenAnim() { Each(tweenOpenAnim, &TweenAnimList::Disable); }
  void DisableCloseAnim() { Each(tweenCloseAnim, &TweenAnimList::Disable); }
  void SetTweenOpenAnimScale(float multiple);
  void SetTweenCloseAnimScale(float multiple);
  void SetTweenOpenAnimDuration(float duration);
  void SetTweenCloseAnimDuration(float duration);
  float GetPlayingTimeOpenAnim() const { return tweenOpenAnim ? tweenOpenAnim->GetPlayingTime() : 0.f; }
  float GetPlayingTimeCloseAnim() const { return tweenCloseAnim ? tweenCloseAnim->GetPlayingTime() : 0.f; }
  bool IsPlayingOpenAni() const { return tweenOpenAnim && tweenOpenAnim->IsPlaying(); }
  bool IsPlayingCloseAni() const { return tweenCloseAnim && tweenCloseAnim->IsPlaying(); }

  // Only groups present by now get this reset; one assigned later needs its own Reset call.
  void Awake() override { Reset(); }
  void LateUpdate() override;

 private:
  // The dereference of g binds before the member-pointer call, so op runs on the list held in the
  // optional and not on a copy.
  static void Each(std::optional<TweenAnimList>& g, void (TweenAnimList::*op)()) {
    if (g) (*g.*op)();
  }
  static void PlayGroup(std::optional<TweenAnimList>& g);
};

}  // namespace firelane
