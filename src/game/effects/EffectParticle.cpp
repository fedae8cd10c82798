/*
 * Plays a group of particle systems as one effect. Awake fills the list from the template, Play
 * decides whether a repeated call restarts, extends or is ignored, and Update handles the time
 * limit and delayed starts. The start time set by Play drives both the repeat rules and the limit.
 */
#include "game/effects/EffectParticle.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace firelane {

void EffectParticle::Awake() {
  // A list that already has systems is kept as it is, and its sizes are not scaled.
  if (m_templateEffect && m_particle.empty()) {
    engine::Node* child = scene()->Instantiate(m_templateEffect, node());
    if (child)
      for (auto* ps : child->GetComponentsInChildren<IParticleSystem>(false)) {
        ps->SetStartSize(ps->startSize() * m_multiRatio);
        m_particle.push_back(ps);
      }
  }
  InitRenderQ();
}

void EffectParticle::InitRenderQ() {
  m_renderTarget = m_goInitTarget;
  // The drawing layer orders effects by their target's draw call; until a system is drawn,
  // the queue is a placeholder relative to the target (front +1, back -1).
  for (auto* ps : m_particle) ps->SetRenderQueue(m_type == RenderQueueModifier::renderType::front ? 1 : -1);
}

void EffectParticle::Play() {
  if (m_particle.empty()) return;
  const float now = engine::Time::time;
  const float elapsed = now - m_playStartTime;
  // A loop already running isn't restarted; only its time limit starts over.
  if (m_isLooping && m_play && !m_isLoopingPlayReset) {
    m_playStartTime = now;
    return;
  }
  if (m_duplicationTime > 0) {
    bool playing = false;
    for (auto* ps : m_particle)
      if (ps->IsPlaying()) {
        playing = true;
        break;
      }
    if (playing) {
      // With m_duplicationTime 0.5, a repeat 0.3 s in is ignored, while one at 0.8 s jumps back to
      // the 0.5 s mark, and the start time is moved to match.
      if (elapsed > m_duplicationTime) {
        m_playStartTime = now - m_duplicationTime;
        for (auto* ps : m_particle) {
          ps->Simulate(m_duplicationTime, true, true);
          ps->Play();
        }
      }
      return;
    }
  }
  if (m_duplicationIgnoreTime > 0 && elapsed < m_duplicationIgnoreTime) return;
  m_play = true;
  m_playStartTime = now;
  for (auto* ps : m_particle) {
    m_lastTime = engine::Time::realtimeSinceStartup;
    // Simulating zero seconds with restart rewinds the system before it plays.
    ps->Simulate(0, true, true);
    ps->Play();
  }
}

void EffectParticle::Stop() {
  // Cleared so that the next Play on a looping effect really starts it.
  m_play = false;
  for (auto* ps : m_particle) ps->Stop();
}

bool EffectParticle::IsPlaying() const {
  for (auto* ps : m_particle)
    if (ps->IsPlaying()) return true;
  return false;
}

void EffectParticle::Update() {
  if (m_particle.empty()) return;
  if (m_play && m_ignoreTimeScale)
    for (auto* ps : m_particle) {
      ps->Simulate(engine::Time::realtimeSinceStartup - m_lastTime, true, false);
      m_lastTime = engine::Time::realtimeSinceStartup;
    }
  // A m_playingTime of 0 lets the loop run without limit.
  if (m_isLooping && m_playingTime > 0 && engine::Time::time - m_playStartTime > m_playingTime) {
    Stop();
    node()->SetActive(false);
  }
  if (m_showPlay) {
    // Cleared first, so one request plays once.
    m_showPlay = false;
    InitRenderQ();
    Play();
  }
}

}  // namespace firelane
