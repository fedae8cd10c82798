#pragma once
// Base of every scene component. The scene calls the lifecycle in the engine's frame order:
// Awake once when the node first becomes active, OnEnable on every activation, Start once
// before the first Update, OnDisable on deactivation, OnDestroy when destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Node;
class Scene;
struct RoutineEntry;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Node* node() const { return m_node; }
  Scene* scene() const;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its node active in the hierarchy: the state in which it gets updates.
  bool isActiveAndEnabled() const { return m_enabledState; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Runs the routine now up to its first wait. Refused (and logged) on an inactive node.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  size_t runningRoutineCount() const { return m_routines.size(); }

  template <class T>
  T* GetComponent() const;

 private:
  friend class Node;
  friend class Scene;

  // Brings the OnEnable/OnDisable state in line with enabled and the node's activity.
  void RefreshState();
  void ForgetRoutine(RoutineEntry* entry);

  Node* m_node = nullptr;
  bool m_enabled = true;
  bool m_enabledState = false;
  bool m_awoken = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_destroyed = false;
  size_t m_registryIndex = 0;
  std::vector<RoutineEntry*> m_routines;
};

}  // namespace engine
