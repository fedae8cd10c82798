#pragma once
// Owns the root nodes, every component's place in the update order, the routines and the
// nodes waiting for destruction at the end of the frame.
#include <functional>
#include <memory>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Template.h"

namespace engine {

struct RoutineEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  Routine routine;
  bool running = false;
  bool stopped = false;
};

enum class RoutinePhase { AfterUpdate, EndOfFrame };

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node* CreateNode(std::string name, Node* parent = nullptr);
  Node* Instantiate(const Template& tpl, Node* parent = nullptr);
  // Destroyed at the end of the frame; until then it is no longer found by name.
  void Destroy(Node* node);
  void DestroyImmediate(Node* node);

  const std::vector<std::unique_ptr<Node>>& roots() const { return m_roots; }
  // The live node with this id, or null once it has been destroyed.
  Node* NodeById(uint64_t id) const;
  // The first active node with this name, searched depth-first from the roots; a name with
  // '/' is a path from a root.
  Node* Find(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto& r : m_roots)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : m_roots) r->CollectInChildren(out, includeInactive);
    return out;
  }

  // While a build scope is open, new components are not woken; closing the outermost scope
  // sends Awake and OnEnable to everything built, so builders can set fields first.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s) : m_scene(s) { ++m_scene.m_buildDepth; }
    ~BuildScope() { m_scene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& m_scene;
  };
  bool building() const { return m_buildDepth > 0; }

  // Frame phases, called by the engine in its order.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Real seconds from the start of this frame until the earliest timed wait of a routine
  // ends (infinity when none waits on time).
  double SecondsUntilTimedWait() const;
  void RunRoutines(RoutinePhase phase);
  void FlushDestroyed();
  void SendApplicationPause(bool paused);

  // Engine-wide state that points into a scene (the UI selection, the touch being polled)
  // listens here and forgets the scene when it goes, so no pointer outlives its scene.
  static int AddTeardownListener(std::function<void(const Scene&)> listener);
  static void RemoveTeardownListener(int id);

  size_t componentCount() const { return m_components.size() - m_deadComponents; }
  size_t routineCount() const;

 private:
  friend class Node;
  friend class Component;

  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c);
  void QueueWake(Node* n);
  void EndBuild();
  RoutineHandle AddRoutine(Component* owner, Routine routine);
  void StopEntry(RoutineEntry* entry);
  void FinishEntry(RoutineEntry* entry);
  bool Ready(const Routine& r, RoutinePhase phase) const;
  void DestroyTree(Node* node);
  std::unique_ptr<Node> Detach(Node* node);

  std::vector<std::unique_ptr<Node>> m_roots;
  std::unordered_map<uint64_t, Node*> m_nodesById;
  std::vector<Component*> m_components;  // creation order; null slots until the next flush
  size_t m_deadComponents = 0;
  std::vector<Component*> m_startQueue;
  std::vector<Node*> m_wakeQueue;
  std::vector<Node*> m_destroyQueue;
  std::vector<std::unique_ptr<RoutineEntry>> m_routines;
  size_t m_deadRoutines = 0;
  uint64_t m_nextRoutineId = 1;
  int m_buildDepth = 0;
  bool m_tearingDown = false;
};

}  // namespace engine
