/*
 * Keeps the node tree consistent. A node is owned by its parent's child list or, without a parent,
 * by the scene's root list, so reparenting moves its unique_ptr between lists. Activity flows
 * downwards through RefreshActive, while world transforms are computed on demand by walking up the
 * parents.
 */
#include "platform/core/Node.h"

#include "platform/core/Scene.h"

namespace engine {

Node::Node(Scene* scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}
Node::~Node() = default;

// The first live child with the name wins and there is no going back: if two are called A and just
// the second has B, "A/B" returns null. An empty path returns this node.
Node* Node::FindChild(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->m_children)
      if (!c->isDestroyed() && c->m_name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::AddChild(std::string name) { return m_scene->CreateNode(std::move(name), this); }

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
  const Vec3 world = position();
  // Detach finds the owning list through m_parent, so it must run before that changes; the world
  // position above likewise needs the old parents.
  auto owned = m_scene->Detach(this);
  m_parent = parent;
  if (parent)
    parent->m_children.push_back(std::move(owned));
  else
    m_scene->m_roots.push_back(std::move(owned));
  // Only the position is carried over; rotation and scale stay local.
  if (worldPositionStays) SetPosition(world);
  RefreshActive();
}

int Node::GetSiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  const int cur = GetSiblingIndex();
  if (cur < 0) return;
  auto owned = std::move(list[cur]);
  list.erase(list.begin() + cur);
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(owned));
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = m_parent; n; n = n->m_parent)
    if (n == ancestor) return true;
  return false;
}

void Node::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActive();
}

void Node::RefreshActive() {
  const bool now = m_activeSelf && (m_parent ? m_parent->m_activeInHierarchy : true);
  // Children depend on this value alone, so an unchanged result ends the walk here.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  // Callbacks may add or remove components and children, so walk by index.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (!now) c->StopAllRoutines();
    c->RefreshState();
    if (m_activeInHierarchy != now) return;  // a callback changed our state again
  }
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActive();
}

Mat4 Node::localToWorldMatrix() const {
  Mat4 m = localMatrix();
  for (const Node* n = m_parent; n; n = n->m_parent) m = n->localMatrix() * m;
  return m;
}

void Node::SetPosition(Vec3 world) {
  localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Vec3 Node::lossyScale() const {
  Vec3 s = localScale;
  // Multiplies per axis and ignores rotation: a parent scale of (2, 1, 1) over (3, 1, 1) gives (6,
  // 1, 1).
  for (const Node* n = m_parent; n; n = n->m_parent) s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->m_node = this;
  m_components.push_back(std::move(component));
  m_scene->Register(c);
  // Last, so that callbacks it triggers find the component owned, linked to its node and
  // registered.
  c->RefreshState();
}

}  // namespace engine
