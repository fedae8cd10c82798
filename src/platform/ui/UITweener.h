#pragma once
// Base of the value tweens: advances a 0..1 factor over `duration` after `delay` and lets the
// concrete tween apply from/to at that factor. Time and progress are kept apart so that a
// tween can be rewound, reversed and re-timed without touching its target.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class UITweener : public Component {
 public:
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
  enum class Style { Once, Loop, PingPong };

  Method method = Method::Linear;
  Style style = Style::Once;
  std::function<float(float)> animationCurve;  // empty: identity
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  int tweenGroup = 0;

  // Called when a one-shot tween reaches its end; `current` is the finishing tween meanwhile.
  void AddOnFinished(std::function<void()> callback, bool oneShot = false);
  void ClearOnFinished();
  static UITweener* current;

  float tweenFactor() const { return m_factor; }
  void SetTweenFactor(float f);
  // Signed rate per second: negative while playing in reverse.
  float amountPerDelta();
  bool started() const { return m_started; }

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle();
  void ResetToBeginning();
  // Rewinds for a grouped replay: started cleared, factor 0 (1 when the stored rate is
  // negative), no value applied and the stored rate kept.
  void ResetForTweenController();
  void Sample(float factor, bool isFinished);
  // The common end of every tween's Begin(): a forward one-shot from factor 0 over `duration`;
  // a zero duration jumps to the end at once.
  void BeginReset(float newDuration);

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}
  // Applies the from-value (factor 0) or the to-value (factor 1) without playing.
  void ApplyFrom() { OnUpdate(0, false); }
  void ApplyTo() { OnUpdate(1, false); }

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // A one-shot tween that an attention loop replays (a button's bounce every few seconds): paced
  // as an ambient loop at its own rate rather than as a move at the display's.
  bool ambient = false;

  // Frames a second a looping run needs to look smooth: enough for each frame to move the
  // value by no more than one small step; 0 when the tween cannot tell.
  float LoopRateHz();

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  // How many barely visible steps lie between from and to (0: unknown).
  virtual float StepsAcross() const { return 0; }

 private:
  struct Callback {
    std::function<void()> fn;
    bool oneShot;
  };
  static float BounceLogic(float v);

  bool m_started = false;
  float m_startTime = 0;
  float m_duration = 0;
  float m_amountPerDelta = 1000;
  float m_factor = 0;
  std::vector<Callback> m_onFinished;
};

}  // namespace engine
