#pragma once
// One group of value tweens, played, rewound and measured together. Every operation visits the
// position, scale, alpha, colour and rotation tweens in that order, each list in order.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class UITweener;
class TweenPosition;
class TweenScale;
class TweenAlpha;
class TweenColor;
class TweenRotation;
}  // namespace engine

namespace firelane {

struct TweenAnimList {
  bool play = false;  // request: the owning controller plays the group after the frame's updates
  std::string name;
  std::vector<engine::TweenPosition*> tweenPositionList;
  std::vector<engine::TweenScale*> tweenScaleList;
  std::vector<engine::TweenAlpha*> tweenAlphaList;
  std::vector<engine::TweenColor*> tweenColorList;
  std::vector<engine::TweenRotation*> tweenRotationList;

  void Disable();
  // Zero-delay tweens take their from-value; delayed ones keep what they show.
  void SetDefaultValue();
  void SetStartValue();
  void SetEndValue();
  void Reset() { Disable(), SetDefaultValue(); }
  void ResetStart() { Disable(), SetStartValue(); }
  void ResetEnd() { Disable(), SetEndValue(); }
  // Scale tweens only; permanent, so a second call multiplies again.
  void SetSize(float multiple);
  void SetDuration(float time);
  void Play();
  float GetPlayingTime() const;
  bool IsPlaying() const;

  void ForEach(const std::function<void(engine::UITweener&)>& fn) const;
};

}  // namespace firelane
