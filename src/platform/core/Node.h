#pragma once
// A scene object: a name, a tag, a render layer, a local transform, owned children and
// components. Activity follows the component-engine convention: activeSelf is the local
// flag; activeInHierarchy also needs every ancestor active.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Scene;

class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  // Unique for the life of the process: a safe way to hold on to a node that may be destroyed.
  uint64_t id() const { return m_id; }
  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::string tag;
  int layer = 0;

  Scene* scene() const { return m_scene; }
  Node* parent() const { return m_parent; }
  size_t childCount() const { return m_children.size(); }
  Node* GetChild(size_t i) const { return m_children[i].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
  // A child by name, or a path of names separated by '/'; inactive children included.
  Node* FindChild(std::string_view path) const;
  Node* AddChild(std::string name);
  // Moves this node (and its subtree) under another parent, or to the scene's roots.
  void SetParent(Node* parent, bool worldPositionStays = false);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Node* ancestor) const;

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  bool isDestroyed() const { return m_destroyPending || m_destroying; }

  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees
  Vec3 localScale{1, 1, 1};

  Mat4 localMatrix() const { return Mat4::TRS(localPosition, localEulerAngles, localScale); }
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vec3 position() const { return localToWorldMatrix().translation(); }
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vec3 InverseTransformVector(Vec3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->m_parent)
      if (n->m_activeInHierarchy)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : m_children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class Scene;
  friend class Component;
  Node(Scene* scene, std::string name);

  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy below (and including) this node and sends the callbacks.
  void RefreshActive();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components)
      if (!c->m_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : m_children) ch->CollectInChildren(out, includeInactive);
  }

  Scene* m_scene;
  uint64_t m_id = 0;
  std::string m_name;
  Node* m_parent = nullptr;
  std::vector<std::unique_ptr<Node>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyPending = false;
  bool m_destroying = false;
};

template <class T>
T* Component::GetComponent() const {
  return m_node ? m_node->GetComponent<T>() : nullptr;
}

}  // namespace engine
