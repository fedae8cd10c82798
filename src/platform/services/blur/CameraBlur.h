#pragma once
// The camera's blur effect as the game switches it: enabled or not, with its interpolation,
// downsample and iterations. It blurs what lies under the panels that carry a UIBlurBackdrop
// (the popups); with no backdrop drawn in a frame it blurs nothing.
#include "platform/core/Component.h"
#include "platform/render/BlurEffect.h"

namespace engine {

class CameraBlur : public Component {
 public:
  float interpolation = 1;
  int downsample = 1;
  int iterations = 1;
  // How often a backdrop that keeps moving (ambient loops behind a popup) is blurred again.
  float refreshSeconds = 0.125f;

  // The enabled blur of the scene (the last one enabled), or null.
  static CameraBlur* active();
  // The render pass with this component's settings.
  BlurEffect& effect();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  BlurEffect m_effect;
};

}  // namespace engine
