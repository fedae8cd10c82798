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

struct Entry {
  uint64_t systemNode = 0;
  ParticleSystem* system = nullptr;  // valid while its node holds it
  ParticleDraw::Side side = ParticleDraw::Side::Front;
  std::shared_ptr<UIAtlas> atlas;
};

bool Alive(Scene* s, const Entry& e) {
  Node* n = s ? s->NodeById(e.systemNode) : nullptr;
  return n && n->GetComponent<ParticleSystem>() == e.system;
}

// What each system node is drawn with: a widget's node or a leading system's node (plain ids:
// nothing here can dangle).
struct Host {
  bool isLeader = false;
  uint64_t node = 0;
};
std::unordered_map<uint64_t, Host>& HostOf() {
  static std::unordered_map<uint64_t, Host> hosts;
  return hosts;
}
// The systems drawn around a system, by the leader's node.
std::unordered_map<uint64_t, std::vector<Entry>>& FollowersOf() {
  static std::unordered_map<uint64_t, std::vector<Entry>> followers;
  return followers;
}

// Far deeper than any effect nests; only a broken chain gets here.
constexpr int MaxChain = 16;

// The system with the systems that follow it: those behind first, those in front after.
void DrawWithFollowers(UIDrawContext& context, Scene* s, const Entry& e, int depth) {
  if (depth > MaxChain) return;
  std::vector<Entry> followers;
  if (auto it = FollowersOf().find(e.systemNode); it != FollowersOf().end()) {
    std::erase_if(it->second, [s](const Entry& f) { return !Alive(s, f); });
    followers = it->second;  // a copy: drawing may prune other lists of the map
  }
  for (const Entry& f : followers)
    if (f.side == ParticleDraw::Side::Back) DrawWithFollowers(context, s, f, depth + 1);
  if (e.atlas && e.system->node()->activeInHierarchy()) ParticleDraw::Draw(context, *e.system, *e.atlas);
  for (const Entry& f : followers)
    if (f.side == ParticleDraw::Side::Front) DrawWithFollowers(context, s, f, depth + 1);
}

// Lives on the target widget's node and dies with it, so its hooks never outlive it.
class ParticleDrawTarget : public Component {
 public:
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
    std::erase_if(entries, [s](const Entry& e) { return !Alive(s, e); });
    const std::vector<Entry> now = entries;  // a copy: a follower's drawing cannot change it
    for (const Entry& e : now)
      if (e.side == side) DrawWithFollowers(context, s, e, 0);
  }
};

// Holds a system's place in the draw order at its own node; draws nothing itself.
class ParticlePlaceHolder : public UIWidget {
 public:
  ParticlePlaceHolder() { SetDimensions(0, 0); }
  void OnFill(UIGeometry&, const UIFillContext&) override {}
};

// Stops drawing the system where it was drawn; systems following it keep following.
void Unhost(const ParticleSystem& system) {
  if (!system.node()) return;
  auto it = HostOf().find(system.node()->id());
  if (it == HostOf().end()) return;
  const auto sameSystem = [&](const Entry& e) { return e.system == &system; };
  if (it->second.isLeader) {
    if (auto f = FollowersOf().find(it->second.node); f != FollowersOf().end()) {
      std::erase_if(f->second, sameSystem);
      if (f->second.empty()) FollowersOf().erase(f);
    }
  } else if (Scene* s = system.scene()) {
    if (Node* n = s->NodeById(it->second.node))
      if (auto* host = n->GetComponent<ParticleDrawTarget>()) std::erase_if(host->entries, sameSystem);
  }
  HostOf().erase(it);
  if (auto* holder = system.node()->GetComponent<ParticlePlaceHolder>()) holder->SetEnabled(false);
}

}  // namespace

void ParticleDraw::Attach(UIWidget& target, ParticleSystem& system, Side side, std::shared_ptr<UIAtlas> atlas) {
  Unhost(system);
  if (!target.node() || !system.node()) return;
  auto* host = target.node()->GetComponent<ParticleDrawTarget>();
  if (!host) {
    host = target.node()->AddComponent<ParticleDrawTarget>();
    host->Hook(target);
  }
  host->entries.push_back({system.node()->id(), &system, side, std::move(atlas)});
  HostOf()[system.node()->id()] = {false, target.node()->id()};
  if (auto* holder = dynamic_cast<ParticlePlaceHolder*>(&target)) holder->SetEnabled(true);
}

void ParticleDraw::Attach(ParticleSystem& leader, ParticleSystem& system, Side side, std::shared_ptr<UIAtlas> atlas) {
  Unhost(system);
  if (!leader.node() || !system.node() || &leader == &system) return;
  // Leaders that are gone take their followers' entries with them.
  if (Scene* s = system.scene())
    std::erase_if(FollowersOf(), [s](const auto& kv) { return !s->NodeById(kv.first); });
  FollowersOf()[leader.node()->id()].push_back({system.node()->id(), &system, side, std::move(atlas)});
  HostOf()[system.node()->id()] = {true, leader.node()->id()};
}

void ParticleDraw::AttachInPlace(ParticleSystem& system, std::shared_ptr<UIAtlas> atlas) {
  if (!system.node()) return;
  auto* holder = system.node()->GetComponent<ParticlePlaceHolder>();
  if (!holder) holder = system.node()->AddComponent<ParticlePlaceHolder>();
  Attach(*holder, system, Side::Front, std::move(atlas));
}

void ParticleDraw::Detach(const ParticleSystem& system) { Unhost(system); }

bool ParticleDraw::IsPlaceHolder(const UIWidget& widget) {
  return dynamic_cast<const ParticlePlaceHolder*>(&widget) != nullptr;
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
  if (particles.empty()) return;
  const BlendMode before = context.list.blendMode();
  context.list.SetBlendMode(system.blend() == ParticleSystemDef::Blend::Add ? BlendMode::Add : BlendMode::Alpha);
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
  context.list.SetBlendMode(before);
}

}  // namespace engine
