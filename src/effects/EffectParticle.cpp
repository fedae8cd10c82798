/*
 * Creates a template's particle systems under this object, places them in the UI's draw order and
 * controls their playback. Awake collects the systems once, and the other methods work on that
 * list. Play decides whether a request starts, shortens or ignores a run, and records the start
 * time from which Update measures the time limit of looping effects. Changing the target or type
 * only stores the value; InitRenderQ has to run again to apply it.
 */
#include "effects/EffectParticle.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleDraw.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace firelane {

void EffectParticle::Awake() {
  if (m_templateEffect && m_particle.empty()) {
    engine::Node* child = scene()->Instantiate(m_templateEffect, node());
    if (child)
      for (auto* ps : child->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        ps->useUnscaledTime = false;
        m_particle.push_back(ps);
        // Kept index for index with m_particle, so ApplyScreenRatio can pair them.
        m_baseSize.push_back(ps->sizeMultiplier);
      }
  }
  ApplyScreenRatio();
  InitRenderQ();
}

void EffectParticle::ApplyScreenRatio() {
  const float r = engine::UIRoot::multiRatio();
  if (r == m_ratio) return;
  m_ratio = r;
  // Scales from the stored base, so repeated changes don't multiply up: base 2 at ratio 1.5 gives
  // 3, and back at ratio 1 gives 2 again.
  for (size_t i = 0; i < m_particle.size(); ++i) m_particle[i]->sizeMultiplier = m_baseSize[i] * r;
}

// As a render-queue modifier does: a widget target's order, else that of the first particle
// system in the target; with neither, the systems keep their own place in the order.
void EffectParticle::InitRenderQ() {
  m_renderTarget = m_goInitTarget;
  const auto side = m_type == RenderQueueModifier::renderType::front ? engine::ParticleDraw::Side::Front
                                                                     : engine::ParticleDraw::Side::Back;
  auto atlas = engine::UIAtlas::Get(m_atlasName);
  engine::UIWidget* widget = m_goInitTarget ? m_goInitTarget->GetComponent<engine::UIWidget>() : nullptr;
  // A placeholder widget counts as no widget, so the search goes on to the target's particle
  // systems.
  if (widget && engine::ParticleDraw::IsPlaceHolder(*widget)) widget = nullptr;
  engine::ParticleSystem* leader = nullptr;
  if (!widget && m_goInitTarget)
    if (auto systems = m_goInitTarget->GetComponentsInChildren<engine::ParticleSystem>(true); !systems.empty())
      leader = systems.front();
  for (auto* ps : m_particle) {
    if (widget) engine::ParticleDraw::Attach(*widget, *ps, side, atlas);
    else if (leader && leader != ps) engine::ParticleDraw::Attach(*leader, *ps, side, atlas);
    else engine::ParticleDraw::AttachInPlace(*ps, atlas);
  }
}

void EffectParticle::Play() {
  if (m_particle.empty()) return;
  const float now = engine::Time::time;
  const float elapsed = now - m_playStartTime;
  // A looping effect already on isn't restarted; only its clock is, which extends the time until
  // Update stops it.
  if (m_isLooping && m_play && !m_isLoopingPlayReset) {
    m_playStartTime = now;
    return;
  }
  if (m_duplicationTime > 0) {
    bool playing = false;
    for (auto* ps : m_particle)
      if (ps->isPlaying()) {
        playing = true;
        break;
      }
    if (playing) {
      // With m_duplicationTime 0.5, a request 2 seconds into a run jumps the systems back to 0.5
      // and sets the start time to match, skipping the opening. A request at 0.3 leaves the run as
      // it is.
      if (elapsed > m_duplicationTime) {
        m_playStartTime = now - m_duplicationTime;
        for (auto* ps : m_particle) {
          ps->Simulate(m_duplicationTime, true, true);
          ps->Play(true);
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
    ps->Simulate(0, true, true);
    ps->Play(true);
  }
}

void EffectParticle::Stop() {
  m_play = false;
  for (auto* ps : m_particle) ps->Stop(false);
}

bool EffectParticle::IsPlaying() const {
  for (auto* ps : m_particle)
    if (ps->isPlaying()) return true;
  return false;
}

void EffectParticle::Update() {
  if (m_particle.empty()) return;
  ApplyScreenRatio();
  if (m_play && m_ignoreTimeScale)
    for (auto* ps : m_particle) {
      ps->Simulate(engine::Time::realtimeSinceStartup - m_lastTime, true, false);
      m_lastTime = engine::Time::realtimeSinceStartup;
    }
  // The limit applies only to looping effects, and 0 means no limit. Deactivating the node also
  // hides it until something activates it again.
  if (m_isLooping && m_playingTime > 0 && engine::Time::time - m_playStartTime > m_playingTime) {
    Stop();
    node()->SetActive(false);
  }
  if (m_showPlay) {
    // Cleared first, so setting the flag gives one play. The draw order is redone to pick up a
    // target changed since Awake.
    m_showPlay = false;
    InitRenderQ();
    Play();
  }
}

}  // namespace firelane
