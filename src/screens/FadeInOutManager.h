#pragma once
// The full-screen fade behind every change of screen or lobby page: the fade-out covers the
// screen, the caller makes its change in the fade-out's callback and starts the fade-in from
// there. While a half plays the screens ignore the back key.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Registered.h"

namespace firelane {

class TweenController;

class FadeInOutManager : public engine::Component {
 public:
  using OnCallback = std::function<void()>;

  static FadeInOutManager* Inst() { return m_inst; }

  // Scene data: the fader overlay, whose close group covers the screen and open group uncovers it.
  TweenController* m_goTween = nullptr;
  // Shown while a half plays, so no tap reaches a screen that is being changed.
  engine::Node* m_goBlocker = nullptr;

  bool isPlaying() const { return m_isPlaying; }
  bool hasPendingCallback() const { return static_cast<bool>(m_callback); }

  // Hides the fader; once, at start-up.
  void Init();
  // Refused (with an error line) while a callback of an earlier half is pending.
  void PlayFadeOut(OnCallback callback);
  void PlayFadeIn(OnCallback callback);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine CoFade(bool fadeOut);

  static inline engine::Registered<FadeInOutManager> m_inst;
  OnCallback m_callback;
  bool m_isPlaying = false;
};

}  // namespace firelane
