#include "platform/ui/UIRect.h"

#include "platform/core/Node.h"

namespace engine {

float UIRect::finalAlpha() const {
  const UIRect* p = parentRect();
  return p ? p->finalAlpha() * alpha() : alpha();
}

UIRect* UIRect::parentRect() const {
  for (Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
    if (auto* r = n->GetComponent<UIRect>(); r && r->enabled()) return r;
  return nullptr;
}

}  // namespace engine
