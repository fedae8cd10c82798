#pragma once
// A particle effect inside the UI: created from a template under this object, sizes scaled to
// the screen, drawn just in front of or behind a target widget or another effect's particles
// (or, without a target, at its own place in the UI's order), with rules for what a repeated
// play request does while the effect still runs.
#include <string>
#include <vector>

#include "effects/RenderOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace firelane {

class EffectParticle : public engine::Component {
 public:
  // Scene settings.
  engine::Template m_templateEffect;
  bool m_isLooping = false;
  bool m_isLoopingPlayReset = false;
  float m_duplicationTime = 0;
  float m_duplicationIgnoreTime = 0;
  float m_playingTime = 0;
  engine::Node* m_goInitTarget = nullptr;
  RenderQueueModifier::renderType m_type = RenderQueueModifier::renderType::front;
  bool m_ignoreTimeScale = false;
  bool m_showPlay = false;

  float playingTime() const { return m_playingTime; }
  void setPlayingTime(float t) { m_playingTime = t; }
  engine::Node* goInitTarget() const { return m_goInitTarget; }
  void setGoInitTarget(engine::Node* n) { m_goInitTarget = n; }
  RenderQueueModifier::renderType type() const { return m_type; }
  void setType(RenderQueueModifier::renderType t) { m_type = t; }

  void Play();
  void Stop();
  bool IsPlaying() const;
  void InitRenderQ();
  const std::vector<engine::ParticleSystem*>& particles() const { return m_particle; }
  bool isPlayRequested() const { return m_play; }
  float playStartTime() const { return m_playStartTime; }
  // The draw-order target the systems follow after InitRenderQ (null: none).
  engine::Node* renderTarget() const { return m_renderTarget; }
  // Particles are drawn with sprites of this atlas.
  std::string m_atlasName = "Game";

  void Awake() override;
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  // Follows the tall-screen ratio, which changes with the screen's size.
  void ApplyScreenRatio();

  std::vector<engine::ParticleSystem*> m_particle;
  std::vector<float> m_baseSize;  // each system's size multiplier before the ratio
  float m_ratio = 0;
  bool m_play = false;
  float m_playStartTime = 0;
  float m_lastTime = 0;
  engine::Node* m_renderTarget = nullptr;
};

}  // namespace firelane
