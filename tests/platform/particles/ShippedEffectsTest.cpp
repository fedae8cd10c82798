/*
 * Plays each JSON effect in the resources directory from start to finish at the default frame
 * step. Each definition is loaded for its limits, then the same name is instantiated and its first
 * system played, which has to start the others with it. Counts are checked after every frame, and
 * the play state at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"

namespace {

class ShippedEffectsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    engine::ParticleEffectDef::ClearCache();
  }
  void TearDown() override {
    engine::ParticleEffectDef::ClearCache();
  }
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/resources"}};
};

TEST_F(ShippedEffectsTest, EveryEffectEmitsWithinItsLimitsAndAOneShotEnds) {
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FIRELANE_SOURCE_DIR "/resources/Effects")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    ++effects;
    std::string error;
    auto def = engine::ParticleEffectDef::Load(name, &error);
    ASSERT_NE(def, nullptr) << name << ": " << error;
    engine::Node* fx = scene().Instantiate(engine::ParticleEffect::MakeTemplate(name));
    auto systems = fx->GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), def->systems.size()) << name;
    systems[0]->Play();
    float longest = 0;
    for (const auto& s : def->systems) longest = std::max(longest, s.lifetime.max);
    int peak = 0;
    // Covers a particle born at the very end of the cycle with the longest lifetime, plus two
    // frames for rounding: 1 s and 1 s give 122 frames.
    for (int frame = 0; frame < int((def->duration + longest) * 60) + 2; ++frame) {
      Step();
      for (auto* ps : systems) {
        EXPECT_LE(ps->particleCount(), ps->definition()->maxParticles) << name;
        peak = std::max(peak, ps->particleCount());
      }
    }
    EXPECT_GT(peak, 0) << name;
    // By now a one-shot must have ended, while a looping effect must still be playing.
    for (auto* ps : systems) EXPECT_EQ(ps->isPlaying(), def->loop) << name << " " << ps->definition()->name;
  }
  // Without a minimum, an almost empty directory would pass with little or nothing tested.
  EXPECT_GE(effects, 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
