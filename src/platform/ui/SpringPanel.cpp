/*
 * Moves a node part of the way to its target each frame and shifts a UIPanel's clip offset by the
 * opposite amount, until it arrives and switches itself off. Begin arms it, and Update feeds
 * Advance with unscaled time.
 */
#include "platform/ui/SpringPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FrameActivity.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/UIPanel.h"

namespace engine {

SpringPanel* SpringPanel::current = nullptr;

float SpringLerpFactor(float strength, float dt) {
  dt = std::min(dt, 1.f);
  // At strength 10, a dt of 0.016 runs 16 steps of 0.01 and covers 1 - 0.99^16, about 0.149; a dt
  // under half a millisecond gives no step.
  const int ms = static_cast<int>(std::lround(dt * 1000.f));
  const float step = std::clamp(0.001f * strength, 0.f, 1.f);
  float cumulative = 0;
  for (int i = 0; i < ms; ++i) cumulative += (1.f - cumulative) * step;
  return cumulative;
}

SpringPanel* SpringPanel::Begin(Node* node, Vec3 pos, float springStrength) {
  auto* sp = node->GetComponent<SpringPanel>();
  if (!sp) sp = node->AddComponent<SpringPanel>();
  sp->target = pos;
  sp->strength = springStrength;
  sp->onFinished = nullptr;
  sp->SetEnabled(true);
  return sp;
}

void SpringPanel::Update() {
  FrameActivity::Request(FrameDemand::Full);
  Advance(Time::unscaledDeltaTime);
}

void SpringPanel::Advance(float dt) {
  Node* n = node();
  const Vec3 before = n->localPosition;
  Vec3 after = before + (target - before) * SpringLerpFactor(strength, dt);
  bool done = false;
  if ((after - target).sqrMagnitude() < 0.01f) {
    after = target;
    done = true;
  }
  n->localPosition = after;
  if (auto* panel = n->GetComponent<UIPanel>()) {
    const Vec3 moved = after - before;
    panel->clipOffset = panel->clipOffset - Vec2{moved.x, moved.y};
  }
  if (!done) return;
  SetEnabled(false);
  if (onFinished) {
    SpringPanel* before_ = current;
    current = this;
    // Runs a copy because the callback may call Begin, which clears onFinished.
    auto fn = onFinished;
    fn();
    current = before_;
  }
}

}  // namespace engine
