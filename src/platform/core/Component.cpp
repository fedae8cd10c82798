/*
 * Moves a component through its lifecycle and hands its routines to the scene. SetEnabled goes
 * through RefreshState, which compares the wanted state with the last reported one and calls
 * OnEnable or OnDisable only on a change. The routine list here serves to find and stop what the
 * scene runs.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::scene() const { return m_node ? m_node->scene() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  RefreshState();
}

void Component::RefreshState() {
  if (m_destroyed || !m_node) return;
  Scene* s = m_node->scene();
  if (m_node->activeInHierarchy() && !m_awoken) {
    if (s->building()) {
      s->QueueWake(m_node);
      return;
    }
    // Set before the call, so a RefreshState from inside Awake does not run Awake again.
    m_awoken = true;
    Awake();
    if (m_destroyed) return;
  }
  // Read after Awake, which may have disabled the component or deactivated its node.
  const bool want = m_enabled && m_node->activeInHierarchy() && m_awoken;
  if (want && !m_enabledState) {
    if (s->building()) {
      s->QueueWake(m_node);
      return;
    }
    m_enabledState = true;
    if (!m_started) s->QueueStart(this);
    OnEnable();
  } else if (!want && m_enabledState) {
    m_enabledState = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_node || m_destroyed) return {};
  return m_node->scene()->AddRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (RoutineEntry* e : m_routines)
    if (e->id == handle.id) {
      m_node->scene()->StopEntry(e);
      return;
    }
}

void Component::StopAllRoutines() {
  if (m_routines.empty()) return;
  // A copy, since ForgetRoutine erases from m_routines and stopping may lead there.
  auto copy = m_routines;
  for (RoutineEntry* e : copy) m_node->scene()->StopEntry(e);
}

void Component::ForgetRoutine(RoutineEntry* entry) { std::erase(m_routines, entry); }

}  // namespace engine
