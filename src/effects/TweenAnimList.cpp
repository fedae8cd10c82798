/*
 * Applies one operation to a whole group of tweens through ForEach, which hands each typed list's
 * entries on as the common tweener base. Playback itself is left to the tweens, and the group
 * keeps no progress of its own.
 */
#include "effects/TweenAnimList.h"

#include <algorithm>

#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"

namespace firelane {

// Null entries are skipped, so lists may have gaps.
void TweenAnimList::ForEach(const std::function<void(engine::UITweener&)>& fn) const {
  for (auto* t : tweenPositionList)
    if (t) fn(*t);
  for (auto* t : tweenScaleList)
    if (t) fn(*t);
  for (auto* t : tweenAlphaList)
    if (t) fn(*t);
  for (auto* t : tweenColorList)
    if (t) fn(*t);
  for (auto* t : tweenRotationList)
    if (t) fn(*t);
}

void TweenAnimList::Disable() {
  ForEach([](engine::UITweener& t) { t.SetEnabled(false); });
}

void TweenAnimList::SetDefaultValue() {
  ForEach([](engine::UITweener& t) {
    if (t.delay == 0) t.ApplyFrom();
  });
}

void TweenAnimList::SetStartValue() {
  ForEach([](engine::UITweener& t) { t.ApplyFrom(); });
}

void TweenAnimList::SetEndValue() {
  ForEach([](engine::UITweener& t) { t.ApplyTo(); });
}

void TweenAnimList::SetSize(float multiple) {
  // Walks its list directly because it needs the scale tween's own from and to.
  for (auto* t : tweenScaleList)
    if (t) {
      t->from = t->from * multiple;
      t->to = t->to * multiple;
    }
}

void TweenAnimList::SetDuration(float time) {
  ForEach([time](engine::UITweener& t) { t.duration = time; });
}

void TweenAnimList::Play() {
  ForEach([](engine::UITweener& t) {
    t.SetEnabled(true);
    t.ResetForTweenController();
    t.PlayForward();
  });
}

float TweenAnimList::GetPlayingTime() const {
  float longest = 0;
  // Delay counts: 0.5 after 0.2 and 0.3 after 0.6 give 0.9. An empty group gives 0.
  ForEach([&](engine::UITweener& t) { longest = std::max(longest, t.duration + t.delay); });
  return longest;
}

bool TweenAnimList::IsPlaying() const {
  bool playing = false;
  // Goes by the enabled flag, not by time, so Disable makes the group count as not playing at
  // once.
  ForEach([&](engine::UITweener& t) { playing = playing || t.enabled(); });
  return playing;
}

}  // namespace firelane
