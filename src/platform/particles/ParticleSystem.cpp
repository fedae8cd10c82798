/*
 * Ages, moves and emits particles on the CPU and hands out the living ones for drawing. Update
 * feeds the frame's delta to Advance, which cuts it into small steps; Step moves the old
 * particles, drops the expired and works out the exact birth times, and Emit creates each newborn
 * already moved to its age. GetDrawParticles later turns simulation space into world space.
 * SetDefinition has to come before Play, since without a definition nothing is emitted. All
 * systems share one count of living particles, which has to change with the particle lists.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/FrameActivity.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleDraw.h"

namespace engine {

namespace {

// Soft, short-lived sprites: steps of three design pixels or two degrees between frames read as
// motion; 10 frames a second at the least, since slower reads as stepping.
double SmoothRateHz(const ParticleSystemDef& d) {
  // An upper estimate: the fastest start plus what gravity adds over the longest life, with drag
  // left out. Speed 60, no gravity and spin 90 give max(10, 20, 45) = 45 Hz.
  const double speed = std::max(std::abs(d.speed.min), std::abs(d.speed.max)) +
                       std::hypot(d.gravity.x, d.gravity.y) * std::max(0.f, d.lifetime.max);
  const double spin = std::max(std::abs(d.spin.min), std::abs(d.spin.max));
  return std::max({10.0, speed / 3.0, spin / 2.0});
}

}  // namespace

namespace {
// Long advances (prewarm, Simulate) go in small steps so that particles dying early free
// their places for later ones under maxParticles, as they would frame by frame.
constexpr float kMaxStep = 0.05f;
// Slack in seconds for time comparisons, and also in whole steps and whole births where those are
// rounded.
constexpr double kEpsilon = 1e-5;

// Exact motion under constant gravity g and drag k (dv/dt = g - k v) over dt.
void Move(ParticleSystem::Particle& p, Vec2 g, float k, float dt) {
  // Near-zero drag takes the other branch, because this one divides by k.
  if (k > 1e-6f) {
    const float e = std::exp(-k * dt);
    const Vec2 terminal = g / k;
    // Position first: it needs the velocity from the start of the interval, which the next line
    // overwrites.
    p.position += terminal * dt + (p.velocity - terminal) * ((1.f - e) / k);
    p.velocity = terminal + (p.velocity - terminal) * e;
  } else {
    p.position += p.velocity * dt + g * (0.5f * dt * dt);
    p.velocity += g * dt;
  }
  p.rotation += p.spin * dt;
  p.age += dt;
}

// Particles alive in every system; the game steps its scenes on one thread.
int g_alive = 0;

// Only the x axis is measured, so under uneven scaling a particle's size follows the x scale.
float AxisScale(const Mat4& m) { return m.MultiplyVector({1, 0, 0}).magnitude(); }
float AxisAngle(const Mat4& m) {
  const Vec3 x = m.MultiplyVector({1, 0, 0});
  return std::atan2(x.y, x.x) * kRad2Deg;
}
}  // namespace

// Gives this system's share back; otherwise the shared cap would stay partly used up for the
// others.
ParticleSystem::~ParticleSystem() { g_alive -= int(m_particles.size()); }

int ParticleSystem::particlesAlive() { return g_alive; }

void ParticleSystem::ClearParticles() {
  g_alive -= int(m_particles.size());
  m_particles.clear();
}

void ParticleSystem::SetDefinition(std::shared_ptr<const ParticleEffectDef> effect, int systemIndex) {
  m_effect = std::move(effect);
  // m_def points into the effect's own vector, so m_effect must be held as long as m_def is used.
  // An index out of range leaves the system idle.
  m_def = m_effect && systemIndex >= 0 && systemIndex < int(m_effect->systems.size()) ? &m_effect->systems[systemIndex]
                                                                                      : nullptr;
  ClearParticles();
  m_emitting = m_paused = false;
  m_time = 0;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  std::vector<ParticleSystem*> out{this};
  if (withChildren && node())
    for (auto* ps : node()->GetComponentsInChildren<ParticleSystem>())
      if (ps != this) out.push_back(ps);
  return out;
}

void ParticleSystem::StartCycle() {
  m_time = 0;
  m_emitCarry = 0;
  m_paused = false;
  m_haveLastOrigin = false;
  m_emitting = m_def != nullptr;
  // Seeding comes before the prewarm below, which already draws from the generator. A fixed seed
  // restarts the same sequence with each cycle started here.
  m_random.Seed(useAutoRandomSeed ? uint32_t(Random::Range(0, INT_MAX)) : randomSeed);
  if (m_emitting && m_def->loop && m_def->prewarm) Advance(m_def->duration);
}

void ParticleSystem::Play(bool withChildren) {
  for (auto* ps : Family(withChildren)) {
    ps->m_paused = false;
    // A system paused in mid-cycle is still emitting, so it just resumes. One that has finished or
    // was stopped starts a new cycle, and its leftover particles stay.
    if (!ps->m_emitting) ps->StartCycle();
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (auto* ps : Family(withChildren)) {
    ps->m_emitting = false;
    ps->m_paused = false;
    if (clear) ps->ClearParticles();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (auto* ps : Family(withChildren)) ps->m_paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (auto* ps : Family(withChildren)) ps->ClearParticles();
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (auto* ps : Family(withChildren)) {
    if (restart) {
      ps->ClearParticles();
      ps->StartCycle();
    }
    ps->Advance(t);
    // Left paused so that Update does not advance the simulated state; Play lifts the pause.
    ps->m_paused = true;
  }
}

float ParticleSystem::startSize() const { return m_def ? m_def->size.Sample(0)[0] * sizeMultiplier : 0.f; }

const std::string& ParticleSystem::spriteName() const {
  static const std::string none;
  return m_def ? m_def->sprite : none;
}

ParticleSystemDef::Blend ParticleSystem::blend() const {
  return m_def ? m_def->blend : ParticleSystemDef::Blend::Alpha;
}

void ParticleSystem::Update() {
  if (!m_def || m_paused || !isPlaying()) return;
  FrameActivity::RequestAmbient(SmoothRateHz(*m_def));
  Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::OnDestroy() { ParticleDraw::Detach(*this); }

void ParticleSystem::Advance(float dt) {
  if (!m_def || dt <= 0) return;
  const Mat4 toSim = nodeToSimulation();
  const Vec2 to = toSim.translation().xy();
  // After StartCycle there is no last origin, so births begin at the present place instead of
  // along a line from where the previous cycle ended.
  const Vec2 from = m_haveLastOrigin ? m_lastOrigin : to;
  // An advance of 0.12 s makes 3 steps of 0.04 s. Once the step limit is reached, the steps grow
  // longer than kMaxStep instead, so the whole dt is still covered.
  const int steps = std::clamp(int(std::ceil(dt / kMaxStep - kEpsilon)), 1, MaxStepsPerAdvance);
  for (int i = 0; i < steps; ++i) {
    // Births between the last origin and this one, so a moving emitter leaves a trail.
    const Vec2 a = from + (to - from) * (float(i) / float(steps));
    const Vec2 b = from + (to - from) * (float(i + 1) / float(steps));
    Step(dt / float(steps), toSim, a, b);
  }
  m_lastOrigin = to;
  m_haveLastOrigin = true;
}

Node* ParticleSystem::simulationRoot() const {
  if (!node()) return nullptr;
  // Local particles live in the node's own space and move with it. World-space ones live in the
  // space of the topmost ancestor; a node without a parent yields null, and callers then use world
  // coordinates directly.
  if (!m_def || !m_def->worldSpace) return node();
  Node* top = node()->parent();
  while (top && top->parent()) top = top->parent();
  return top;
}

Mat4 ParticleSystem::nodeToSimulation() const {
  if (!node() || !m_def->worldSpace) return Mat4::Identity();
  Node* root = simulationRoot();
  return root ? root->worldToLocalMatrix() * node()->localToWorldMatrix() : node()->localToWorldMatrix();
}

Mat4 ParticleSystem::simulationToWorld() const {
  Node* root = simulationRoot();
  return root ? root->localToWorldMatrix() : Mat4::Identity();
}

void ParticleSystem::Step(float dt, const Mat4& toSim, Vec2 fromOrigin, Vec2 toOrigin) {
  const ParticleSystemDef& def = *m_def;
  for (auto& p : m_particles) Move(p, def.gravity, def.drag, dt);
  // Expired particles go before births, freeing places under the caps. Newborns come after the
  // move above because Emit has already aged them.
  g_alive -= int(std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime - float(kEpsilon); }));
  if (!m_emitting) return;

  double remaining = dt;
  while (remaining > kEpsilon && m_emitting) {
    // The step is cut where the cycle ends. With duration 1, m_time 0.98 and dt 0.05, a looping
    // system runs a slice of 0.02, returns to 0 and runs the remaining 0.03.
    const double cycleLeft = def.duration - m_time;
    // Times are compared with a little slack, so steps that add up to a key reach it exactly.
    const bool wraps = remaining >= cycleLeft - kEpsilon;
    const double step = wraps ? cycleLeft : remaining;
    const double t0 = m_time, t1 = m_time + step;
    const double t1InStep = dt - remaining + step;
    remaining -= step;
    auto birth = [&](double cycleTime) {
      // In that second slice a burst at 0.01 gives 0.05 - (0.03 - 0.01) = 0.03 s into the step, so
      // its particles start with age 0.02.
      const double at = std::clamp(t1InStep - (t1 - cycleTime), 0.0, double(dt));  // seconds into the step
      Emit(float(dt - at), toSim, fromOrigin + (toOrigin - fromOrigin) * float(at / dt));
    };
    if (def.rate > 0) {
      // The fraction of a birth left over is carried on. At rate 30 and steps of 0.05, the first
      // total is 1.5: one birth, carry 0.5. The next is 2.0: two births, the first after 0.5 / 30
      // s.
      const double total = m_emitCarry + def.rate * step;
      const int n = int(std::floor(total + kEpsilon));
      for (int j = 1; j <= n; ++j) birth(t0 + (j - m_emitCarry) / def.rate);
      m_emitCarry = total - n;
    }
    const bool lastOfAll = wraps && !def.loop;
    // A slice owns its start but not its end, so a burst on the boundary between two slices fires
    // once. The last slice of a non-looping cycle also takes its end, as no later slice would.
    for (auto [time, count] : def.bursts)
      if ((time >= t0 - kEpsilon && time < t1 - kEpsilon) || (lastOfAll && std::abs(time - t1) <= kEpsilon))
        for (int i = 0; i < count; ++i) birth(time);
    if (!wraps) m_time = t1;
    else if (def.loop) m_time = 0;
    else m_time = def.duration, m_emitting = false;
  }
}

void ParticleSystem::Emit(float age, const Mat4& toSim, Vec2 origin) {
  const ParticleSystemDef& def = *m_def;
  // A birth over either cap is dropped, not postponed, and uses up no random numbers.
  if (int(m_particles.size()) >= def.maxParticles || g_alive >= MaxParticlesAlive) return;
  // Always the same draws in the same order, so a seed gives the same effect.
  Particle p;
  p.lifetime = m_random.Range(def.lifetime.min, def.lifetime.max);
  const float speed = m_random.Range(def.speed.min, def.speed.max);
  const float angle = (def.direction + m_random.Range(-def.spread, def.spread)) * kDeg2Rad;
  const float u = m_random.Value(), w = m_random.Value();
  p.rotation = m_random.Range(def.startRotation.min, def.startRotation.max);
  p.spin = m_random.Range(def.spin.min, def.spin.max);
  p.sizeFactor = m_random.Range(def.sizeRandom.min, def.sizeRandom.max);
  // Tested after the draws, so a particle that would already be dead still uses its share of the
  // sequence.
  if (age >= p.lifetime - float(kEpsilon)) return;

  Vec2 local = def.offset;
  switch (def.shape) {
    case ParticleSystemDef::Shape::Point: break;
    case ParticleSystemDef::Shape::Circle: {
      // The square root spreads births evenly over the area: u = 0.25 gives half the radius, and
      // that inner disc holds a quarter of the circle.
      const float r = def.radius * std::sqrt(u), a = 2 * kPi * w;
      local += Vec2(std::cos(a), std::sin(a)) * r;
      break;
    }
    case ParticleSystemDef::Shape::Box: local += Vec2((u - 0.5f) * def.boxSize.x, (w - 0.5f) * def.boxSize.y); break;
    case ParticleSystemDef::Shape::Line: local.x += (u - 0.5f) * def.lineLength; break;
  }
  const Vec2 velocity(std::cos(angle) * speed, std::sin(angle) * speed);
  if (def.worldSpace) {
    // The offset is only turned and scaled by the matrix; the place comes from origin, which Step
    // has interpolated along the emitter's path.
    p.position = toSim.MultiplyVector(local).xy() + origin;
    p.velocity = toSim.MultiplyVector(velocity).xy();
    // The node's angle and scale are fixed into the particle at birth, so turning the node later
    // does not affect those already flying.
    p.rotation += AxisAngle(toSim);
    p.sizeFactor *= AxisScale(toSim);
  } else {
    p.position = local;
    p.velocity = velocity;
  }
  Move(p, def.gravity, def.drag, age);
  m_particles.push_back(p);
  ++g_alive;
}

void ParticleSystem::GetDrawParticles(std::vector<DrawParticle>& out) const {
  if (!m_def) return;
  const Mat4 m = simulationToWorld();
  // sizeMultiplier is applied here and not at birth, so changing it resizes living particles too.
  const float scale = AxisScale(m) * sizeMultiplier, angle = AxisAngle(m);
  for (const auto& p : m_particles) {
    // Emit and Step keep only particles whose age is below their lifetime, so the divisor is above
    // zero and t stays in [0, 1).
    const float t = p.age / p.lifetime;
    const auto c = m_def->color.Sample(t);
    out.push_back({m.MultiplyPoint(p.position), m_def->size.Sample(t)[0] * p.sizeFactor * scale, p.rotation + angle,
                   Color(c[0], c[1], c[2], c[3])});
  }
}

}  // namespace engine
