#include "platform/particles/ParticleDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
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

// Lives on the target widget's node and dies with it, so its hooks never outlive it.
class ParticleDrawTarget : public Component {
 public:
  struct Entry {
    uint64_t systemNode = 0;
    ParticleSystem* system = nullptr;  // valid while its node holds it
    ParticleDraw::Side side = ParticleDraw::Side::Front;
    std::shared_ptr<UIAtlas> atlas;
  };
  std::vector<Entry> entries;

  void Hook(UIWidget& target) {
    auto before = std::move(target.onBeforeDraw);
    target.onBeforeDraw = [this, before](UIDrawContext& c) {
      if (before) before(c);
      Dispatch(c, ParticleDraw::Side::Back);
    };
    auto after = std::move(target.onAfterDraw);
    target.onAfterDraw = [this, after](UIDrawContext& c) {
      if (after) after(c);
      Dispatch(c, ParticleDraw::Side::Front);
    };
  }

 private:
  void Dispatch(UIDrawContext& context, ParticleDraw::Side side) {
    Scene* s = scene();
    std::erase_if(entries, [s](const Entry& e) {
      Node* n = s ? s->NodeById(e.systemNode) : nullptr;
      return !n || n->GetComponent<ParticleSystem>() != e.system;
    });
    for (const Entry& e : entries)
      if (e.side == side && e.atlas && e.system->node()->activeInHierarchy())
        ParticleDraw::Draw(context, *e.system, *e.atlas);
  }
};

// Which target node each system node is drawn with (plain ids: nothing here can dangle).
std::unordered_map<uint64_t, uint64_t>& TargetOf() {
  static std::unordered_map<uint64_t, uint64_t> targets;
  return targets;
}

}  // namespace

void ParticleDraw::Attach(UIWidget& target, ParticleSystem& system, Side side, std::shared_ptr<UIAtlas> atlas) {
  Detach(system);
  if (!target.node() || !system.node()) return;
  auto* host = target.node()->GetComponent<ParticleDrawTarget>();
  if (!host) {
    host = target.node()->AddComponent<ParticleDrawTarget>();
    host->Hook(target);
  }
  host->entries.push_back({system.node()->id(), &system, side, std::move(atlas)});
  TargetOf()[system.node()->id()] = target.node()->id();
}

void ParticleDraw::Detach(const ParticleSystem& system) {
  if (!system.node()) return;
  auto it = TargetOf().find(system.node()->id());
  if (it == TargetOf().end()) return;
  Scene* s = system.scene();
  if (Node* n = s ? s->NodeById(it->second) : nullptr)
    if (auto* host = n->GetComponent<ParticleDrawTarget>())
      std::erase_if(host->entries, [&](const ParticleDrawTarget::Entry& e) { return e.system == &system; });
  TargetOf().erase(it);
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
