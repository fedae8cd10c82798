#pragma once
// What an effect needs of one particle system. The particle layer's systems are bound to it
// by an adapter; tests use a recorder.
namespace firelane {

class IParticleSystem {
 public:
  virtual ~IParticleSystem() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;  // stops emitting; live particles fade on their own
  virtual void Clear() = 0;
  // Advances by t seconds, with the system's children; restart first rewinds to the beginning.
  virtual void Simulate(float t, bool withChildren, bool restart) = 0;
  virtual bool IsPlaying() const = 0;
  virtual float startSize() const = 0;
  virtual void SetStartSize(float size) = 0;
  // Draw-order hook: the render queue the system is drawn in.
  virtual void SetRenderQueue(int queue) = 0;
};

}  // namespace firelane
