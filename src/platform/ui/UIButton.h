#pragma once
// A clickable node: runs its click handlers, then every toolkit-wide click hook (the sound
// manager plays its button sound from one). A press squeezes the node a little for feedback.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEventHandlers.h"

namespace engine {

class UIButton : public Component, public IClickHandler, public IPressHandler {
 public:
  std::vector<std::function<void()>> onClick;
  float pressedScale = 0.95f;  // 1: no squeeze
  // Off for a button whose handler answers with a sound of its own: hooks that sound every
  // click (the button sound) leave it alone.
  bool clickSound = true;

  // Enabled component and enabled collider (when the node has one).
  bool isEnabled() const;
  void SetIsEnabled(bool on);

  // The button whose click is being handled.
  static UIButton* current;
  using ClickHook = std::function<void(UIButton*)>;
  static int AddClickHook(ClickHook hook);
  static void RemoveClickHook(int id);

  void Awake() override;
  void OnDisable() override;
  void OnClick() override;
  void OnPress(bool pressed) override;

 private:
  Vec3 m_baseScale{1, 1, 1};
  bool m_squeezed = false;
};

}  // namespace engine
