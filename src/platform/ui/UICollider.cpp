#include "platform/ui/UICollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace engine {

std::vector<UICollider*>& UICollider::Registry() {
  static std::vector<UICollider*> list;
  return list;
}

const std::vector<UICollider*>& UICollider::active() { return Registry(); }

void UICollider::OnEnable() { Registry().push_back(this); }
void UICollider::OnDisable() { std::erase(Registry(), this); }

bool UICollider::ContainsWorld(Vec3 world) const {
  const Vec3 local = node()->InverseTransformPoint({world.x, world.y, 0});
  const float hw = std::abs(size.x) * 0.5f, hh = std::abs(size.y) * 0.5f;
  if (local.x < center.x - hw || local.x > center.x + hw) return false;
  if (local.y < center.y - hh || local.y > center.y + hh) return false;
  return !clipTest || clipTest({world.x, world.y});
}

}  // namespace engine
