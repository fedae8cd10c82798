// One frame of the board's moving art: 64 animators playing the truck's nine-track state, and
// 20 particle systems holding 50 particles each; and the particles handed to the renderer.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/resources/ResourceRoots.h"

namespace {

// Builds a board of animators, particle systems or both, lets it run for 120 steps, then times
// single engine steps or the gathering of particles to draw. The Scene constructor does all the
// set-up ahead of the timed loop, and its two flags let the cost of the combined frame be split
// between the animators and the particles.
constexpr int kAnimators = 64;
constexpr int kSystems = 20;

// A looping smoke column that keeps its 50 places filled.
std::shared_ptr<const engine::ParticleEffectDef> Smoke() {
  // Parsed on the first call and shared afterwards by all systems and benchmarks. Even at the
  // shortest lifetime, 60 particles a second for 1.0 s would want 60 places, so the limit of 50 is
  // what holds the count.
  static auto def = engine::ParticleEffectDef::Parse(nlohmann::json::parse(R"({
    "name": "bench_smoke", "duration": 2.0, "loop": true, "prewarm": true,
    "systems": [{"name": "smoke", "sprite": "particle_smoke", "maxParticles": 50, "rate": 60,
      "lifetime": [1.0, 1.2], "speed": [40, 70], "direction": 90, "spread": 20,
      "shape": {"type": "circle", "radius": 18}, "startRotation": [0, 360], "spin": [-40, 40],
      "size": [[0, 30], [0.4, 70], [1, 110]], "sizeRandom": [0.8, 1.2],
      "color": [[0, "#5b5660", 0], [0.15, "#5b5660", 0.85], [1, "#b0acb5", 0]],
      "gravity": [12, 10], "drag": 0.5}]})"),
                                                      nullptr);
  return def;
}

// Owns the engine for one benchmark. The pointers in systems are borrowed from nodes of that
// engine, so they must not be used after the Scene is gone.
struct Scene {
  engine::Engine eng;
  std::vector<engine::ParticleSystem*> systems;

  Scene(bool animators, bool particles) {
    engine::Log::SetConsoleEnabled(false);
    // A fixed seed, set before any component exists, gives each benchmark the same random start.
    engine::Random::InitState(1);
    engine::ResourceRoots::SetRoots({FIRELANE_SOURCE_DIR "/tests/platform/anim/fixtures"});
    engine::Node* board = eng.scene().CreateNode("board");
    // The flag is part of the loop condition: when it is false, not one truck is made.
    for (int i = 0; animators && i < kAnimators; ++i) {
      auto* a = board->AddChild("truck")->AddComponent<engine::Animator>();
      a->Play("Ani_firetrucks_idle");
    }
    for (int i = 0; particles && i < kSystems; ++i) {
      auto* ps = board->AddChild("smoke")->AddComponent<engine::ParticleSystem>();
      ps->SetDefinition(Smoke(), 0);
      ps->Play();
      systems.push_back(ps);
    }
    // Two simulated seconds, longer than the longest particle lifetime of 1.2 s, so that timing
    // begins on a settled scene rather than on its start-up.
    for (int i = 0; i < 120; ++i) eng.Step(1.f / 60.f);
  }
  // The roots are process-wide, so they are put back for whatever runs next.
  ~Scene() { engine::ResourceRoots::ResetRoots(); }
};

void BM_AnimatorsAndParticlesFrame(benchmark::State& state) {
  Scene s(true, true);
  for (auto _ : state) s.eng.Step(1.f / 60.f);
  int alive = 0;
  for (auto* ps : s.systems) alive += ps->particleCount();
  state.counters["particles"] = alive;
}
BENCHMARK(BM_AnimatorsAndParticlesFrame);

void BM_AnimatorsFrame(benchmark::State& state) {
  Scene s(true, false);
  for (auto _ : state) s.eng.Step(1.f / 60.f);
}
BENCHMARK(BM_AnimatorsFrame);

void BM_ParticlesFrame(benchmark::State& state) {
  Scene s(false, true);
  for (auto _ : state) s.eng.Step(1.f / 60.f);
}
BENCHMARK(BM_ParticlesFrame);

void BM_ParticlesToDraw(benchmark::State& state) {
  Scene s(false, true);
  std::vector<engine::ParticleSystem::DrawParticle> out;
  for (auto _ : state) {
    // Clearing keeps the capacity, so later passes reuse the storage instead of timing its growth.
    out.clear();
    for (auto* ps : s.systems) ps->GetDrawParticles(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["particles"] = double(out.size());
}
BENCHMARK(BM_ParticlesToDraw);

}  // namespace
