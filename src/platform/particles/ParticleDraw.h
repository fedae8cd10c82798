#pragma once
// Draws particle systems in the UI's draw order: right after a widget (front) or right before
// it (back); right after or before another system, wherever that one is drawn; or, with no
// target, where the system's own node stands, as a widget of depth 0 there would be. Each
// particle is a quad of its system's sprite, blended as its system says.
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
  // Draws the system one step in front of or behind the leader, following it as it moves in
  // the order. A chain that comes back to itself is not drawn.
  static void Attach(ParticleSystem& leader, ParticleSystem& system, Side side, std::shared_ptr<UIAtlas> atlas);
  // Draws the system at its own node's place in the order (a zero-sized widget there holds it).
  static void AttachInPlace(ParticleSystem& system, std::shared_ptr<UIAtlas> atlas);
  static void Detach(const ParticleSystem& system);
  // The place holder AttachInPlace adds: not a widget anything should follow.
  static bool IsPlaceHolder(const UIWidget& widget);
  // The live particles of the system as quads in the context's list, additive systems with
  // additive blending.
  static void Draw(UIDrawContext& context, const ParticleSystem& system, const UIAtlas& atlas);
};

}  // namespace engine
