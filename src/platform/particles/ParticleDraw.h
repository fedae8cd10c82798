#pragma once
// Draws particle systems in a widget's place in the UI's draw order: right after the widget
// (front) or right before it (back), each particle a quad of its system's sprite.
#include <memory>

namespace engine {

class ParticleSystem;
class UIAtlas;
class UIDrawContext;
class UIWidget;

class ParticleDraw {
 public:
  enum class Side { Front, Back };

  // Draws the system (not its children) with the target from now on; a system follows one
  // target at a time. Hooks already on the widget keep running before the particles.
  static void Attach(UIWidget& target, ParticleSystem& system, Side side, std::shared_ptr<UIAtlas> atlas);
  static void Detach(const ParticleSystem& system);
  // The live particles of the system as quads in the context's list. Additive systems are
  // drawn with normal blending: the draw list has one blend mode.
  static void Draw(UIDrawContext& context, const ParticleSystem& system, const UIAtlas& atlas);
};

}  // namespace engine
