/*
 * Plays particle effects built from fixture files in a test scene and compares counts, positions
 * and play state with values worked out by hand. Make turns an effect name into a node, System
 * picks the component off that node or a named child, and Step or Simulate moves time on before
 * the results are read. Step advances the scene by frames, while Simulate moves one system, by
 * default with its children, and leaves it paused. The engine's random generator, its time scale
 * and the number of living particles are shared by the systems, so tests that depend on them seed
 * them, restore them or take a baseline first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"

namespace {

using engine::Node;
using engine::ParticleSystem;

// Steps of 1/8 s are exact in binary, so emission counts can be checked exactly.
constexpr float kStep = 0.125f;

// The resource root is a member, so it is in place before SetUp runs and is removed only after
// TearDown. Clearing the definition cache on both sides keeps definitions loaded under this root
// apart from those of other tests.
class ParticleSystemTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    engine::ParticleEffectDef::ClearCache();
  }
  void TearDown() override {
    engine::ParticleEffectDef::ClearCache();
  }
  Node* Make(const std::string& effect, Node* parent = nullptr) {
    return scene().Instantiate(engine::ParticleEffect::MakeTemplate(effect), parent);
  }
  // Gives null when the named child or the component is missing. The test of bad effect files
  // relies on this to see that no system was built.
  static ParticleSystem* System(Node* n, const char* child = nullptr) {
    Node* at = child ? n->FindChild(child) : n;
    return at ? at->GetComponent<ParticleSystem>() : nullptr;
  }
  static std::vector<ParticleSystem::DrawParticle> Drawn(const ParticleSystem* ps) {
    std::vector<ParticleSystem::DrawParticle> out;
    ps->GetDrawParticles(out);
    return out;
  }
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/tests/platform/particles/fixtures"}};
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimeUpToMaxParticles) {
  Node* fx = Make("test_burst");
  ParticleSystem* main = System(fx);
  ParticleSystem* child = System(fx, "child");
  ASSERT_TRUE(main && child);
  main->Play();
  Step(1, kStep);
  EXPECT_EQ(main->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 6);  // a burst of 10 capped at maxParticles 6
  // Four steps end at exactly 0.5 s, and a burst due at that moment waits for the step that goes
  // past it. The fifth step reaches 0.625 s and adds 3 to the 5 already alive.
  Step(3, kStep);                        // up to 0.5 s: the second burst is not due yet
  EXPECT_EQ(main->particleCount(), 5);
  Step(1, kStep);
  EXPECT_EQ(main->particleCount(), 8);
}

TEST_F(ParticleSystemTest, RateAndBurstsRepeatEveryCycleOfALoopingEffect) {
  ParticleSystem* ps = System(Make("test_rate"));
  ps->Play();
  Step(16, kStep);  // 2 s: four cycles of 0.5 s with a burst of 2 each, and 10 per second
  EXPECT_EQ(ps->particleCount(), 4 * 2 + 20);
  EXPECT_TRUE(ps->isEmitting());
  // 2 s is a whole number of 0.5 s cycles, so the clock must have wrapped to 0 and not rest at the
  // cycle's end.
  EXPECT_FLOAT_EQ(ps->time(), 0.f);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndAFinishedEffectStopsPlaying) {
  Node* fx = Make("test_burst");
  ParticleSystem* main = System(fx);
  ParticleSystem* child = System(fx, "child");
  main->Play();
  Step(3, kStep);
  EXPECT_EQ(child->particleCount(), 6);
  // The child burst was born at 0 and is now exactly 0.5 s old, so reaching the lifetime is enough
  // to die.
  Step(1, kStep);  // child lifetime 0.5 s
  EXPECT_EQ(child->particleCount(), 0);
  Step(4, kStep);  // 1 s: the cycle is over, particles are still alive
  // Emitting and playing are separate states: the cycle's end stops births, but the system counts
  // as playing until its last particle is gone.
  EXPECT_FALSE(main->isEmitting());
  EXPECT_TRUE(main->isPlaying());
  EXPECT_EQ(main->particleCount(), 8);
  Step(4, kStep);  // 1.5 s: the first burst dies
  EXPECT_EQ(main->particleCount(), 3);
  // 2 s in total: the 3 particles of the second burst, born at 0.5 s, reach their 1.5 s lifetime,
  // and the empty system stops by itself.
  Step(4, kStep);
  EXPECT_EQ(main->particleCount(), 0);
  EXPECT_FALSE(main->isPlaying());
  EXPECT_TRUE(main->isStopped());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishThenPlayStartsANewCycle) {
  ParticleSystem* ps = System(Make("test_rate"));
  ps->Play();
  Step(4, kStep);
  const int alive = ps->particleCount();
  ASSERT_GT(alive, 0);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  Step(40, kStep);  // 5 s, all still within their 10 s
  EXPECT_EQ(ps->particleCount(), alive);
  EXPECT_TRUE(ps->isPlaying());
  // 6 s more puts even the youngest particle at 11 s or older, beyond the 10 s lifetime.
  Step(48, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  ps->Play();
  Step(1, kStep);
  EXPECT_EQ(ps->particleCount(), 2 + 1);  // the cycle's burst and 1.25 of the rate
  ps->Stop(true, /*clear=*/true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsEmitting) {
  ParticleSystem* ps = System(Make("test_rate"));
  ps->Play();
  Step(4, kStep);
  // Clear leaves the emission state alone, unlike Stop with its clear flag, so the next step gives
  // birth again without another Play.
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  Step(1, kStep);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateFastForwardsAndPausesUntilPlay) {
  Node* fx = Make("test_burst");
  ParticleSystem* main = System(fx);
  ParticleSystem* child = System(fx, "child");
  // Simulate restarts from zero by default and takes the children along, so the child's burst is
  // born and dies within this one call.
  main->Simulate(0.5f);
  EXPECT_EQ(main->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 0);  // child lifetime 0.5 s: already over
  EXPECT_TRUE(main->isPaused());
  const float y = main->particles()[0].position.y;
  EXPECT_NEAR(y, -0.5f * 200 * 0.25f, 1e-3f);  // fallen under gravity for 0.5 s
  Step(4, kStep);
  // Exact equality is right here, since a paused system must not be moved at all by the four
  // steps.
  EXPECT_EQ(main->particles()[0].position.y, y);  // paused

  // Without a restart the clock goes on from 0.5 s to 0.625 s and passes the second burst, giving
  // 5 + 3. The restarting call below goes back to zero, so only the first burst is there at 0.25
  // s.
  main->Simulate(0.125f, true, /*restart=*/false);
  EXPECT_EQ(main->particleCount(), 8);
  EXPECT_FLOAT_EQ(main->time(), 0.625f);
  main->Simulate(0.25f);  // restart
  EXPECT_EQ(main->particleCount(), 5);
  EXPECT_FLOAT_EQ(main->time(), 0.25f);

  // Play resumes from the simulated 0.25 s and does not begin a new cycle. Two steps reach 0.5 s,
  // where the second burst is still waiting, and the third passes it.
  main->Play();
  EXPECT_FALSE(main->isPaused());
  Step(2, kStep);
  EXPECT_EQ(main->particleCount(), 5);
  Step(1, kStep);  // past 0.5 s
  EXPECT_EQ(main->particleCount(), 8);
}

TEST_F(ParticleSystemTest, MotionDoesNotDependOnTheFrameRate) {
  ParticleSystem* a = System(Make("test_rate"));
  ParticleSystem* b = System(Make("test_rate"));
  // With automatic seeds off, both systems use the same default seed and draw the same start
  // values. Otherwise comparing particle i of one with particle i of the other would mean nothing.
  a->useAutoRandomSeed = b->useAutoRandomSeed = false;
  a->Play();
  b->Play();
  // Eight calls of 0.125 s cover the same second as the single call below. Restart must be false,
  // or each call would begin again at zero.
  for (int i = 0; i < 8; ++i) a->Simulate(kStep, true, false);  // drag and random start speeds
  b->Simulate(1.f, true, false);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (int i = 0; i < a->particleCount(); ++i) {
    EXPECT_NEAR(a->particles()[i].position.x, b->particles()[i].position.x, 1e-2f);
    EXPECT_NEAR(a->particles()[i].position.y, b->particles()[i].position.y, 1e-2f);
  }
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
  Node* fx = Make("test_burst");
  ParticleSystem* main = System(fx);
  ParticleSystem* child = System(fx, "child");
  main->Play(false);
  EXPECT_TRUE(main->isEmitting());
  EXPECT_FALSE(child->isEmitting());
  // The parent is already playing here, and the call must still reach the child.
  main->Play(true);
  EXPECT_TRUE(child->isEmitting());
  main->Stop(false);
  EXPECT_FALSE(main->isEmitting());
  EXPECT_TRUE(child->isEmitting());
  main->Stop(true);
  EXPECT_FALSE(child->isEmitting());
  main->Simulate(0.25f, false);
  EXPECT_EQ(child->particleCount(), 0);
  // 0.25 s is past the child's burst at 0 and short of its 0.5 s lifetime, so all 6 particles are
  // alive.
  main->Simulate(0.25f, true);
  EXPECT_EQ(child->particleCount(), 6);
  main->Clear(false);
  EXPECT_EQ(child->particleCount(), 6);
  main->Clear(true);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameEffect) {
  // The generator is seeded before the system is made and played, so an automatic seed is drawn
  // from a known state. The lambda returns by value, which gives each run its own copy of the
  // particles to compare later.
  auto run = [&](uint32_t seed) {
    engine::Random::InitState(seed);
    ParticleSystem* ps = System(Make("test_rate"));
    ps->Play();
    Step(8, kStep);
    return ps->particles();
  };
  auto first = run(7), again = run(7), other = run(8);
  ASSERT_EQ(first.size(), again.size());
  ASSERT_FALSE(first.empty());
  bool allSame = true, anyDiffers = false;
  for (size_t i = 0; i < first.size(); ++i) {
    allSame &= first[i].position == again[i].position && first[i].rotation == again[i].rotation &&
               first[i].lifetime == again[i].lifetime && first[i].sizeFactor == again[i].sizeFactor;
    // The run with the other seed may hold fewer particles, hence the bound check. One differing
    // position is enough.
    anyDiffers |= i < other.size() && !(first[i].position == other[i].position);
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDiffers);

  // A fixed seed repeats itself whatever the engine's generator holds.
  ParticleSystem* fixed = System(Make("test_rate"));
  fixed->useAutoRandomSeed = false;
  fixed->randomSeed = 99;
  fixed->Simulate(0.5f);
  // This must be a copy, because the second Simulate restarts the same system and refills its
  // particles.
  auto once = fixed->particles();
  engine::Random::InitState(1);
  fixed->Simulate(0.5f);
  ASSERT_EQ(once.size(), fixed->particles().size());
  for (size_t i = 0; i < once.size(); ++i) EXPECT_EQ(once[i].position, fixed->particles()[i].position);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
  Node* ui = scene().CreateNode("ui");
  ui->localScale = {0.5f, 0.5f, 1};
  Node* fx = Make("test_world", ui);
  fx->localPosition = {100, 0, 0};
  ParticleSystem* world = System(fx);
  ParticleSystem* local = System(fx, "local");
  world->Play();
  Step(1, kStep);
  // Born at the offset, moved 100 px/s for 1/8 s, in a frame scaled by one half.
  const float x = (100 + 10 + 12.5f) * 0.5f;
  ASSERT_EQ(Drawn(world).size(), 1u);
  EXPECT_NEAR(Drawn(world)[0].position.x, x, 1e-3f);
  EXPECT_NEAR(Drawn(local)[0].position.x, x, 1e-3f);
  // Nothing steps between this move and the drawing, so only the transform can change the result:
  // the local particle follows by 40 * 0.5 = 20, and the world one stays at 0.
  fx->localPosition = {100, 40, 0};
  EXPECT_NEAR(Drawn(world)[0].position.y, 0.f, 1e-3f);
  EXPECT_NEAR(Drawn(local)[0].position.y, 20.f, 1e-3f);

  // A turned emitter sends world particles its way; they keep going that way afterwards.
  fx->localEulerAngles = {0, 0, 90};
  // Simulate restarts, so the particle read next is newly born under the turned emitter. Its
  // offset and travel now point along y, which leaves x at 100 * 0.5 = 50 and gives y = 62.5 * 0.5
  // = 31.25.
  world->Simulate(kStep);
  const auto p = Drawn(world)[0].position;
  EXPECT_NEAR(p.x, 100 * 0.5f, 1e-3f);
  EXPECT_NEAR(p.y, (40 + 10 + 12.5f) * 0.5f, 1e-3f);
  fx->localEulerAngles = {0, 0, 0};
  EXPECT_EQ(Drawn(world)[0].position, p);
}

TEST_F(ParticleSystemTest, AMovingEmitterLeavesATrailNotAClump) {
  Node* ui = scene().CreateNode("ui");
  Node* fx = Make("test_trail", ui);
  ParticleSystem* ps = System(fx);
  ps->Play();
  Step(1, kStep);
  const int before = ps->particleCount();
  fx->localPosition = {80, 0, 0};
  Step(1, kStep);
  std::set<float> xs;
  // Particles born in the second step follow the earlier ones in the list, so indices from before
  // onward are the new ones. This holds as long as none dies during that step.
  for (int i = before; i < ps->particleCount(); ++i) {
    const float x = ps->particles()[i].position.x;
    EXPECT_GE(x, 0.f);
    EXPECT_LE(x, 80.f);
    xs.insert(x);
  }
  EXPECT_GE(ps->particleCount() - before, 7);
  // A set drops duplicates, so equal sizes mean that each newborn has its own x. Births placed at
  // the emitter's final position would share one.
  EXPECT_EQ(xs.size(), size_t(ps->particleCount() - before));
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheParticlesAge) {
  Node* parent = scene().CreateNode("scaled");
  parent->localScale = {2, 2, 1};
  ParticleSystem* ps = System(Make("test_burst", parent));
  ps->sizeMultiplier = 0.5f;
  EXPECT_FLOAT_EQ(ps->startSize(), 20.f);
  ps->Simulate(0.75f, false);  // the first burst is half through its 1.5 s lifetime
  auto drawn = Drawn(ps);
  // Both bursts are alive at 0.75 s, 5 + 3, and index 0 belongs to the first. Its size is the
  // curve's 20 at half age, times 0.5 and 2, which is 20 again.
  ASSERT_EQ(drawn.size(), 8u);
  EXPECT_NEAR(drawn[0].size, 20.f * 0.5f * 2.f, 1e-3f);  // curve 40 -> 0, multiplier, parent scale
  EXPECT_NEAR(drawn[0].color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn[0].color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-4f);
  EXPECT_EQ(ps->spriteName(), "dot");
}

TEST_F(ParticleSystemTest, PrewarmStartsALoopingEffectAsIfACycleHadRun) {
  Node* fx = Make("fire_smoke_burning");
  ParticleSystem* smoke = System(fx);
  ParticleSystem* embers = System(fx, "embers");
  // No step follows, so whatever is counted below was made by Play itself. The system without
  // prewarm shows the contrast with 0.
  smoke->Play();
  EXPECT_GE(smoke->particleCount(), 8);  // 5 per second over the 2 s cycle, some already gone
  EXPECT_GE(embers->particleCount(), 4);
  EXPECT_FLOAT_EQ(smoke->time(), 0.f);
  ParticleSystem* plain = System(Make("test_rate"));
  plain->Play();
  EXPECT_EQ(plain->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StarPickupBurstsAndEndsWithItsCycle) {
  Node* fx = Make("star_pickup");
  ParticleSystem* ring = System(fx);
  ASSERT_TRUE(System(fx, "stars") && System(fx, "sparks"));
  ring->Play();
  Step(1);
  EXPECT_EQ(ring->particleCount(), 1);
  EXPECT_EQ(System(fx, "stars")->particleCount(), 8);
  EXPECT_EQ(System(fx, "sparks")->particleCount(), 0);
  Step(3);
  EXPECT_EQ(System(fx, "sparks")->particleCount(), 12);
  Step(47);  // 0.85 s: still in its cycle
  EXPECT_TRUE(ring->isEmitting());
  // 57 steps of 1/60 s make 0.95 s, by which time the cycle must be over and the last particle of
  // each system gone.
  Step(6);
  for (auto* ps : fx->GetComponentsInChildren<ParticleSystem>()) EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileGameTimeStands) {
  ParticleSystem* ps = System(Make("test_rate"));
  ps->useUnscaledTime = true;
  engine::Time::timeScale = 0;
  ps->Play();
  Step(4, kStep);
  // The time scale is global, so it is put back before anything is checked.
  engine::Time::timeScale = 1;
  EXPECT_EQ(ps->particleCount(), 2 + 5);
}

TEST_F(ParticleSystemTest, HidingTheObjectStopsAndClearsIt) {
  Node* fx = Make("test_rate");
  ParticleSystem* ps = System(fx);
  ps->Play();
  Step(2, kStep);
  fx->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  fx->SetActive(true);
  // Showing the object again must not start the effect by itself, so these steps give birth to
  // nothing.
  Step(2, kStep);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BadEffectFilesAreReportedAndBuildNoSystems) {
  struct Case {
    const char* name;
    const char* logged;
  } cases[] = {
      {"missing_effect", "not found"},
      {"test_bad_blend", "blend"},
      {"test_bad_color", "color"},
      {"test_bad_lifetime", "lifetime"},
      {"test_no_systems", "systems"},
      {"../Effects/test_burst", "not an effect name"},
  };
  for (const auto& c : cases) {
    // Emptying the log for each case makes the count of one error belong to that effect alone.
    log.Clear();
    Node* fx = Make(c.name);
    EXPECT_EQ(System(fx), nullptr) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
  }
}

}  // namespace

namespace {

// One system of 10,000 particles took four times a normal frame and fifty of them ran for
// minutes: every system together now keeps a bounded number alive.
TEST_F(ParticleSystemTest, AllSystemsTogetherKeepAtMostTheBudgetAlive) {
  // The living count is static and covers systems outside this test too, so sums are compared
  // against this baseline.
  const int before = ParticleSystem::particlesAlive();
  std::vector<ParticleSystem*> floods;
  for (int i = 0; i < 50; ++i) {
    floods.push_back(System(Make("test_flood")));
    floods.back()->Play();
  }
  for (int frame = 0; frame < 8; ++frame) {
    Step(1, kStep);
    int sum = 0;
    for (auto* ps : floods) sum += ps->particleCount();
    EXPECT_EQ(sum + before, ParticleSystem::particlesAlive());
    EXPECT_LE(ParticleSystem::particlesAlive(), ParticleSystem::MaxParticlesAlive);
  }
  EXPECT_EQ(ParticleSystem::particlesAlive(), ParticleSystem::MaxParticlesAlive) << "the budget fills";
  // What one system gives back, the others may use.
  const int freed = floods[0]->particleCount();
  ASSERT_GT(freed, 0);
  // Clearing must hand the particles back to the shared count at once. The stopped system then
  // stays empty while the other 49 take up the freed room in a single step.
  floods[0]->Stop(false, true);
  EXPECT_EQ(ParticleSystem::particlesAlive(), ParticleSystem::MaxParticlesAlive - freed);
  Step(1, kStep);
  EXPECT_EQ(ParticleSystem::particlesAlive(), ParticleSystem::MaxParticlesAlive);
  EXPECT_EQ(floods[0]->particleCount(), 0);
  // Destroying a system must also return its particles, or the shared budget would stay used up
  // for the tests that follow.
  for (auto* ps : floods) scene().DestroyImmediate(ps->node());
  EXPECT_EQ(ParticleSystem::particlesAlive(), before);
}

}  // namespace
