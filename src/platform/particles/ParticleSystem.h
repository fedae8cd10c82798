#pragma once
// One particle system of an effect: emits over cycles of the effect's duration, moves its
// particles exactly (gravity and drag in closed form) on game time, and hands the live ones to
// the renderer. Play, Stop, Clear and Simulate act on the systems below it too when asked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/particles/ParticleEffectDef.h"
#include "platform/particles/ParticleRandom.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // Positions, velocities and rotations are in the simulation frame: the system's own node
  // frame, or for world-space systems the frame of the topmost node above it.
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float rotation = 0, spin = 0;  // degrees, degrees per second
    float sizeFactor = 1;          // sizeRandom times the emitter's scale at birth (world space)
  };
  // A live particle as drawn: world position, drawn width in world units (the height keeps the
  // sprite's aspect), rotation in degrees counter-clockwise, colour times the system's tint.
  struct DrawParticle {
    Vec3 position;
    float size = 0;
    float rotation = 0;
    Color color;
  };

  ~ParticleSystem() override;

  // Every system together keeps at most this many particles alive: births beyond it are
  // dropped, so however many systems a scene plays, one frame simulates and draws a bounded
  // number of particles. A long advance (prewarm, Simulate) takes at most MaxStepsPerAdvance steps.
  static constexpr int MaxParticlesAlive = 4096;
  static constexpr int MaxStepsPerAdvance = 200;
  static int particlesAlive();

  void SetDefinition(std::shared_ptr<const ParticleEffectDef> effect, int systemIndex);
  const ParticleSystemDef* definition() const { return m_def; }

  // The tall-screen ratio hook: multiplies every drawn size.
  float sizeMultiplier = 1;
  bool useUnscaledTime = false;
  // With the automatic seed each fresh start draws its seed from engine::Random.
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  // Starts a new cycle unless emitting (a paused system resumes).
  void Play(bool withChildren = true);
  // Stops emitting; the particles alive finish their lives unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Fast-forwards by t seconds (from the beginning when restart is set) and leaves it paused,
  // as the component engines do, so a caller stepping it by hand is not stepped twice.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isEmitting() const { return m_emitting; }
  // Emitting or with particles alive; a paused system counts as playing.
  bool isPlaying() const { return m_emitting || !m_particles.empty(); }
  bool isStopped() const { return !isPlaying(); }
  bool isPaused() const { return m_paused; }
  float time() const { return float(m_time); }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  // The drawn width of a particle at birth before its random factor.
  float startSize() const;
  const std::string& spriteName() const;
  ParticleSystemDef::Blend blend() const;
  const std::vector<Particle>& particles() const { return m_particles; }
  // Maps the simulation frame to world space.
  Mat4 simulationToWorld() const;
  // Appends the live particles in emission order (oldest first).
  void GetDrawParticles(std::vector<DrawParticle>& out) const;

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void StartCycle();
  void Advance(float dt);
  void Step(float dt, const Mat4& toSim, Vec2 fromOrigin, Vec2 toOrigin);
  void Emit(float age, const Mat4& toSim, Vec2 origin);
  Node* simulationRoot() const;
  Mat4 nodeToSimulation() const;
  void ClearParticles();

  std::shared_ptr<const ParticleEffectDef> m_effect;
  const ParticleSystemDef* m_def = nullptr;
  std::vector<Particle> m_particles;
  ParticleRandom m_random;
  double m_time = 0;
  double m_emitCarry = 0;  // fraction of a particle owed by the rate
  bool m_emitting = false;
  bool m_paused = false;
  bool m_haveLastOrigin = false;
  Vec2 m_lastOrigin;  // emitter origin in the simulation frame at the last step (world space)
};

}  // namespace engine
