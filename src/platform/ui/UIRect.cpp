/*
 * Keeps a set of the live rects, filled by the constructor and emptied by the destructor, and uses
 * it to recognise rects while climbing the nodes for the inherited alpha.
 */
#include "platform/ui/UIRect.h"

#include <unordered_set>

#include "platform/core/Node.h"

namespace engine {
namespace {
std::unordered_set<const Component*>& Live() {
  static auto* live = new std::unordered_set<const Component*>;  // outlives every component
  return *live;
}
}  // namespace

UIRect::UIRect() { Live().insert(this); }

UIRect::~UIRect() { Live().erase(this); }

// The pointer is looked up before any cast, so null or a component of another kind gives null.
UIRect* UIRect::From(Component* c) { return Live().count(c) ? static_cast<UIRect*>(c) : nullptr; }

float UIRect::finalAlpha() const {
  const UIRect* p = parentRect();
  return p ? p->finalAlpha() * alpha() : alpha();
}

UIRect* UIRect::parentRect() const {
  for (Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
    for (auto& c : n->components())
      if (UIRect* r = From(c.get()); r && r->enabled()) return r;
  return nullptr;
}

}  // namespace engine
