#include "platform/particles/ParticleDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <set>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Vertex.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIWidget.h"

namespace engine {

namespace {

struct Entry {
  Scene* scene = nullptr;
  uint64_t systemNode = 0;
  ParticleSystem* system = nullptr;  // valid while its node is alive
  ParticleDraw::Side side = ParticleDraw::Side::Front;
  std::shared_ptr<UIAtlas> atlas;
};

// By the target widget's node id, so that a reused address never inherits another's effects.
std::unordered_map<uint64_t, std::vector<Entry>>& Targets() {
  static std::unordered_map<uint64_t, std::vector<Entry>> targets;
  return targets;
}
// Widgets whose hooks dispatch here, by node id and address (either may be reused alone).
std::set<std::pair<uint64_t, const UIWidget*>>& Hooked() {
  static std::set<std::pair<uint64_t, const UIWidget*>> hooked;
  return hooked;
}

bool Alive(const Entry& e) {
  Node* n = e.scene ? e.scene->NodeById(e.systemNode) : nullptr;
  return n && n->GetComponent<ParticleSystem>() == e.system;
}

void Dispatch(UIDrawContext& context, ParticleDraw::Side side) {
  auto it = Targets().find(context.widget.node()->id());
  if (it == Targets().end()) return;
  auto& entries = it->second;
  std::erase_if(entries, [](const Entry& e) { return !Alive(e); });
  for (const Entry& e : entries)
    if (e.side == side && e.atlas && e.system->node()->activeInHierarchy())
      ParticleDraw::Draw(context, *e.system, *e.atlas);
}

void Hook(UIWidget& target) {
  if (!Hooked().insert({target.node()->id(), &target}).second) return;
  auto before = std::move(target.onBeforeDraw);
  target.onBeforeDraw = [before](UIDrawContext& c) {
    if (before) before(c);
    Dispatch(c, ParticleDraw::Side::Back);
  };
  auto after = std::move(target.onAfterDraw);
  target.onAfterDraw = [after](UIDrawContext& c) {
    if (after) after(c);
    Dispatch(c, ParticleDraw::Side::Front);
  };
}

}  // namespace

void ParticleDraw::Attach(UIWidget& target, ParticleSystem& system, Side side, std::shared_ptr<UIAtlas> atlas) {
  Detach(system);
  if (!target.node() || !system.node()) return;
  Hook(target);
  Targets()[target.node()->id()].push_back({system.scene(), system.node()->id(), &system, side, std::move(atlas)});
}

void ParticleDraw::Detach(const ParticleSystem& system) {
  for (auto it = Targets().begin(); it != Targets().end();) {
    std::erase_if(it->second, [&](const Entry& e) { return e.system == &system || !Alive(e); });
    it = it->second.empty() ? Targets().erase(it) : std::next(it);
  }
}

void ParticleDraw::Draw(UIDrawContext& context, const ParticleSystem& system, const UIAtlas& atlas) {
  const UISpriteData* sprite = atlas.GetSprite(system.spriteName());
  Texture* texture = atlas.texture();
  if (!sprite || !texture || sprite->width <= 0 || texture->width() <= 0 || texture->height() <= 0) return;
  const float tw = float(texture->width()), th = float(texture->height());
  const float u0 = float(sprite->x) / tw, v0 = float(sprite->y) / th;
  const float u1 = float(sprite->x + sprite->width) / tw, v1 = float(sprite->y + sprite->height) / th;
  const float aspect = float(sprite->height) / float(sprite->width);

  static thread_local std::vector<ParticleSystem::DrawParticle> particles;
  particles.clear();
  system.GetDrawParticles(particles);
  for (const auto& p : particles) {
    const float a = p.rotation * kDeg2Rad;
    const Vec3 ax = Vec3(std::cos(a), std::sin(a), 0) * (p.size * 0.5f);
    const Vec3 ay = Vec3(-std::sin(a), std::cos(a), 0) * (p.size * aspect * 0.5f);
    const Color32 color = Color32::From(p.color);
    const Vec3 corners[4] = {p.position - ax + ay, p.position + ax + ay, p.position + ax - ay, p.position - ax - ay};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
      const Vec2 s = context.WorldToScreen(corners[i]);
      quad[i] = {s.x, s.y, color, us[i], vs[i]};
    }
    context.AddScreenPolygon(texture, quad, 4);
  }
}

}  // namespace engine
