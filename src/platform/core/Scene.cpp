/*
 * Owns the node tree and drives its components and routines through the frame. Waking, starting
 * and deferred destruction pass through queues, so that callbacks can add to them while they are
 * worked off. Removed components leave null slots and finished routines leave dead entries;
 * FlushDestroyed sweeps both and must run outside the update and routine passes. Those passes fix
 * their length at the start, so what is added during one waits for a later one.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
std::vector<std::pair<int, std::function<void(const Scene&)>>>& TeardownListeners() {
  static std::vector<std::pair<int, std::function<void(const Scene&)>>> list;
  return list;
}
int s_nextTeardownListener = 1;
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  m_tearingDown = true;
  while (!m_roots.empty()) DestroyImmediate(m_roots.front().get());
  // After the components' own OnDisable and OnDestroy, which may still use the selection.
  const auto listeners = TeardownListeners();  // a copy: a listener may remove itself
  for (const auto& l : listeners) l.second(*this);
}

int Scene::AddTeardownListener(std::function<void(const Scene&)> listener) {
  TeardownListeners().emplace_back(s_nextTeardownListener, std::move(listener));
  return s_nextTeardownListener++;
}

void Scene::RemoveTeardownListener(int id) {
  std::erase_if(TeardownListeners(), [id](const auto& l) { return l.first == id; });
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  std::unique_ptr<Node> owned(new Node(this, std::move(name)));
  Node* n = owned.get();
  // Shared by all scenes and not reset, so ids are not reused; they start at 1.
  static uint64_t nextId = 1;
  n->m_id = nextId++;
  m_nodesById[n->m_id] = n;
  n->m_parent = parent;
  n->m_activeInHierarchy = parent ? parent->m_activeInHierarchy : true;
  if (parent)
    parent->m_children.push_back(std::move(owned));
  else
    m_roots.push_back(std::move(owned));
  return n;
}

Node* Scene::Instantiate(const Template& tpl, Node* parent) {
  BuildScope scope(*this);
  Node* root = CreateNode(tpl.name(), parent);
  if (tpl) tpl.Build(*root);
  return root;
}

void Scene::Destroy(Node* node) {
  if (!node || node->isDestroyed()) return;
  // From here isDestroyed() is true and Find and FindChild skip the node, though it stays in
  // memory until FlushDestroyed or DestroyImmediate.
  node->m_destroyPending = true;
  m_destroyQueue.push_back(node);
}

void Scene::DestroyImmediate(Node* node) {
  // Tests m_destroying alone, not isDestroyed(), because FlushDestroyed passes nodes that are
  // already pending.
  if (!node || node->m_destroying) return;
  DestroyTree(node);
  // Forget every queued reference into the subtree before it is freed.
  auto inTree = [](Node* n) { return n->m_destroying; };
  std::erase_if(m_destroyQueue, inTree);
  std::erase_if(m_wakeQueue, inTree);
  std::erase_if(m_startQueue, [](Component* c) { return c->m_destroyed; });
  auto owned = Detach(node);
  owned.reset();
}

Node* Scene::NodeById(uint64_t id) const {
  auto it = m_nodesById.find(id);
  return it == m_nodesById.end() ? nullptr : it->second;
}

// Runs the shutdown callbacks of a subtree, parents before children, without freeing anything.
// Dropping the id first means NodeById no longer finds the node while its callbacks run.
void Scene::DestroyTree(Node* node) {
  node->m_destroying = true;
  m_nodesById.erase(node->m_id);
  for (size_t i = 0; i < node->m_components.size(); ++i) {
    Component* c = node->m_components[i].get();
    if (c->m_destroyed) continue;
    c->StopAllRoutines();
    if (c->m_enabledState) {
      c->m_enabledState = false;
      c->OnDisable();
    }
    if (c->m_awoken) c->OnDestroy();
    c->m_destroyed = true;
    Unregister(c);
  }
  for (size_t i = 0; i < node->m_children.size(); ++i) DestroyTree(node->m_children[i].get());
}

// Hands ownership of the node to the caller and leaves m_parent as it was; dropping the result
// frees the subtree.
std::unique_ptr<Node> Scene::Detach(Node* node) {
  auto& list = node->m_parent ? node->m_parent->m_children : m_roots;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == node) {
      auto owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  return nullptr;
}

namespace {
Node* FindActive(Node* n, std::string_view name) {
  if (!n->activeInHierarchy() || n->isDestroyed()) return nullptr;
  if (n->name() == name) return n;
  for (auto& c : n->children())
    if (Node* f = FindActive(c.get(), name)) return f;
  return nullptr;
}
}  // namespace

Node* Scene::Find(std::string_view name) const {
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view root = name.substr(0, slash);
    for (auto& r : m_roots)
      if (r->activeInHierarchy() && !r->isDestroyed() && r->name() == root) {
        Node* n = r->FindChild(name.substr(slash + 1));
        // FindChild accepts inactive nodes, hence the check. On failure the next root with the
        // same name is tried.
        if (n && n->activeInHierarchy()) return n;
      }
    return nullptr;
  }
  for (auto& r : m_roots)
    if (Node* f = FindActive(r.get(), name)) return f;
  return nullptr;
}

void Scene::Register(Component* c) {
  c->m_registryIndex = m_components.size();
  m_components.push_back(c);
}

void Scene::Unregister(Component* c) {
  if (c->m_registryIndex < m_components.size() && m_components[c->m_registryIndex] == c) {
    // Nulled, not erased: erasing would shift later components under a running update loop, which
    // would then skip one.
    m_components[c->m_registryIndex] = nullptr;
    ++m_deadComponents;
  }
}

void Scene::QueueStart(Component* c) {
  if (c->m_startQueued) return;
  c->m_startQueued = true;
  m_startQueue.push_back(c);
}

void Scene::QueueWake(Node* n) {
  if (m_wakeQueue.empty() || m_wakeQueue.back() != n) m_wakeQueue.push_back(n);
}

void Scene::EndBuild() {
  // Nested builds wake nothing; the outermost one does it when it ends.
  if (--m_buildDepth > 0) return;
  while (!m_wakeQueue.empty()) {
    // Work on a local queue so that nodes queued by a callback form the next round of the loop.
    auto queue = std::move(m_wakeQueue);
    m_wakeQueue.clear();
    for (size_t i = 0; i < queue.size(); ++i) {
      Node* n = queue[i];
      if (n->m_destroying) continue;
      for (size_t k = 0; k < n->m_components.size(); ++k) n->m_components[k]->RefreshState();
    }
  }
}

void Scene::RunStarts() {
  while (!m_startQueue.empty()) {
    auto queue = std::move(m_startQueue);
    m_startQueue.clear();
    for (Component* c : queue) c->m_startQueued = false;
    for (size_t i = 0; i < queue.size(); ++i) {
      Component* c = queue[i];
      if (c->m_destroyed || c->m_started) continue;
      // Disabled again before its first frame: it starts when it is next enabled.
      if (!c->m_enabledState) continue;
      c->m_started = true;
      c->Start();
    }
    // Components destroyed by a Start are already gone from the new queue.
  }
}

void Scene::RunFixedUpdate() {
  // Taken once, before callbacks can register more. Slots are read anew each step, so a component
  // destroyed earlier in the pass is null by then.
  const size_t n = m_components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = m_components[i]; c && c->m_enabledState && c->m_started) c->FixedUpdate();
}

void Scene::RunUpdate() {
  const size_t n = m_components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = m_components[i]; c && c->m_enabledState && c->m_started) c->Update();
}

void Scene::RunLateUpdate() {
  const size_t n = m_components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = m_components[i]; c && c->m_enabledState && c->m_started) c->LateUpdate();
}

// Unlike the update passes, this also reaches enabled components whose Start has not run.
void Scene::SendApplicationPause(bool paused) {
  const size_t n = m_components.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = m_components[i]; c && c->m_enabledState) c->OnApplicationPause(paused);
}

RoutineHandle Scene::AddRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner->node()->activeInHierarchy()) {
    Log::Write(LogLevel::Error, "[Routine] cannot start a routine on inactive node '" + owner->node()->name() + "'");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  // The entry is on the heap, so e stays valid when m_routines grows during Resume. A routine that
  // ends immediately still returns a non-zero handle.
  RoutineEntry* e = entry.get();
  e->id = m_nextRoutineId++;
  e->owner = owner;
  e->routine = std::move(routine);
  m_routines.push_back(std::move(entry));
  owner->m_routines.push_back(e);
  const RoutineHandle handle{e->id};
  e->running = true;
  e->routine.Resume();
  e->running = false;
  if (e->routine.done() || e->stopped) FinishEntry(e);
  return handle;
}

void Scene::StopEntry(RoutineEntry* e) {
  if (e->stopped && !e->owner) return;
  e->stopped = true;
  if (e->owner) {
    e->owner->ForgetRoutine(e);
    e->owner = nullptr;
  }
  // A routine cannot be destroyed while it runs; the scheduler ends it once it suspends.
  if (!e->running) FinishEntry(e);
}

void Scene::FinishEntry(RoutineEntry* e) {
  if (e->owner) {
    e->owner->ForgetRoutine(e);
    e->owner = nullptr;
  }
  if (e->routine.valid()) {
    if (auto ex = e->routine.handle().promise().exception) {
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& err) {
        Log::Write(LogLevel::Error, std::string("[Routine] ended by an exception: ") + err.what());
      } catch (...) {
        Log::Write(LogLevel::Error, "[Routine] ended by an exception");
      }
    }
    e->routine = Routine{};
    // Counted once: the routine is invalid from now on, so a second call skips this block.
    ++m_deadRoutines;
  }
  e->stopped = true;
}

// Decides whether the innermost wait is over. Suspended in frame 100 at time 10.0 with
// WaitSeconds(0.5), a routine has until = 10.5 and resumes in the first AfterUpdate pass past
// frame 100 whose time is at least 10.5. Even a wait of 0 seconds lasts until a later frame.
bool Scene::Ready(const Routine& r, RoutinePhase phase) const {
  const auto leaf = r.Leaf();
  const auto& p = leaf.promise();
  if (p.pass >= Routine::currentPass()) return false;  // suspended during this very pass
  // No frame test here, so a wait begun earlier in the frame can end in that same frame.
  if (p.wait == WaitKind::EndOfFrame) return phase == RoutinePhase::EndOfFrame;
  if (phase != RoutinePhase::AfterUpdate) return false;
  const bool laterFrame = Time::frameCount > p.frame;
  switch (p.wait) {
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Seconds: return laterFrame && Time::timeAsDouble >= p.until;
    case WaitKind::SecondsRealtime: return laterFrame && Time::realtimeAsDouble >= p.until;
    // The frame test comes first, so the predicate is not called in the frame of the wait; an
    // empty one counts as true.
    case WaitKind::Until: return laterFrame && (!p.predicate || p.predicate());
    default: return true;
  }
}

void Scene::RunRoutines(RoutinePhase phase) {
  Routine::BeginPass();
  const size_t n = m_routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = m_routines[i].get();
    if (e->stopped || !e->routine.valid() || !Ready(e->routine, phase)) continue;
    e->running = true;
    e->routine.Resume();
    e->running = false;
    if (e->routine.done() || e->stopped) FinishEntry(e);
  }
}

// Real seconds until the nearest timed wait is due: with until = 12, time 10 and timeScale 0.5 it
// is (12 - 10) / 0.5 = 4. Infinity means there is none; an overdue wait gives a negative value.
// Game-time waits are left out while timeScale is 0, which avoids dividing by it.
double Scene::SecondsUntilTimedWait() const {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& e : m_routines) {
    if (e->stopped || !e->routine.valid() || e->routine.done()) continue;
    const auto& p = e->routine.Leaf().promise();
    if (p.wait == WaitKind::Seconds && Time::timeScale > 0)
      best = std::min(best, (p.until - Time::timeAsDouble) / Time::timeScale);
    else if (p.wait == WaitKind::SecondsRealtime)
      best = std::min(best, p.until - Time::realtimeAsDouble);
  }
  return best;
}

size_t Scene::routineCount() const { return m_routines.size() - m_deadRoutines; }

void Scene::FlushDestroyed() {
  // OnDestroy callbacks may queue more nodes, so take the front until nothing is left.
  while (!m_destroyQueue.empty()) {
    Node* n = m_destroyQueue.front();
    DestroyImmediate(n);  // also drops it (and its subtree) from the queue
  }
  if (m_deadComponents > 0) {
    size_t w = 0;
    for (size_t r = 0; r < m_components.size(); ++r)
      if (m_components[r]) {
        // Closes the gaps in order: of A, null, B, the last moves from slot 2 to 1 and its stored
        // index must follow, or Unregister would miss it.
        m_components[r]->m_registryIndex = w;
        m_components[w++] = m_components[r];
      }
    m_components.resize(w);
    m_deadComponents = 0;
  }
  if (m_deadRoutines > 0) {
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->running; });
    m_deadRoutines = 0;
  }
}

}  // namespace engine
