#pragma once
// Begin() of every tween reuses the node's tween of that kind, or adds one.
#include "platform/core/Node.h"

namespace engine {

template <class T>
T* GetOrAddTween(Node* node) {
  T* t = node->GetComponent<T>();
  return t ? t : node->AddComponent<T>();
}

}  // namespace engine
