#include <gtest/gtest.h>

#include "ResourceRootScope.h"
#include "../ui/UITestSupport.h"
#include "platform/particles/ParticleDraw.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"

namespace {

using engine::Node;
using engine::ParticleDraw;
using engine::ParticleSystem;

class ParticleDrawTest : public uitest::UITest {
 protected:
  void SetUp() override {
    engine::ParticleEffectDef::ClearCache();
    panel = Panel(rootNode, 0);
    target = Quad(panel, engine::Color::white(), 0);
    above = Quad(panel, engine::Color::white(), 1);
    fx = scene().Instantiate(engine::ParticleEffect::MakeTemplate("test_draw"), panel);
    fx->localPosition = {100, -50, 0};
    system = fx->GetComponent<ParticleSystem>();
    system->Simulate(0.1f);
    Step(1);  // the root scales the UI
  }
  void TearDown() override {
    ParticleDraw::Detach(*system);
    engine::ParticleEffectDef::ClearCache();
  }
  // The textures of the list's batches in draw order.
  std::vector<engine::Texture*> Batches() {
    std::vector<engine::Texture*> out;
    const engine::DrawList list = Build();
    for (const auto& b : list.batches()) out.push_back(b.texture);
    return out;
  }

  std::shared_ptr<engine::UIAtlas> atlas = uitest::MakeAtlas();
  Node* panel = nullptr;
  engine::UITexture* target = nullptr;
  engine::UITexture* above = nullptr;
  Node* fx = nullptr;
  ParticleSystem* system = nullptr;
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/tests/platform/particles/fixtures"}};
};

TEST_F(ParticleDrawTest, ParticlesFollowTheirTargetInTheDrawOrder) {
  engine::Texture* quads = white.get();
  engine::Texture* sheet = atlas->texture();
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads}));
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet, quads}));
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Back, atlas);  // moves it
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet, quads}));
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Back, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{sheet, quads}));
  fx->SetActive(false);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads}));
}

TEST_F(ParticleDrawTest, EachParticleIsAQuadOfItsSpriteAtItsPlace) {
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Front, atlas);
  engine::DrawList list = Build();
  ASSERT_EQ(list.batches().size(), 2u);
  const auto& batch = list.batches()[1];
  EXPECT_EQ(batch.indexCount, 2 * 6);  // two particles of the known sprite, none of the unknown
  // The first particle's corners, from its first index on.
  const auto& v = list.vertices();
  const int first = list.indices()[batch.firstIndex];
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = first; i < first + 4; ++i) {
    minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
    EXPECT_EQ(v[i].color, (engine::Color32{255, 128, 0, 128}));
  }
  // 1080 x 1920 design on a 1080 x 1920 screen: one virtual pixel per screen pixel.
  EXPECT_NEAR(maxX - minX, 30.f, 1e-2f);
  EXPECT_NEAR(maxY - minY, 10.f, 1e-2f);  // the bar sprite is 60 x 20
  const engine::Vec2 centre = root->WorldToScreen(fx->position());
  EXPECT_NEAR((minX + maxX) / 2, centre.x, 1e-2f);
  EXPECT_NEAR((minY + maxY) / 2, centre.y, 1e-2f);
  EXPECT_NEAR(v[first].u, 40.f / 100.f, 1e-5f);  // the bar's place on the sheet
}

TEST_F(ParticleDrawTest, ADestroyedSystemIsDroppedFromItsTarget) {
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  scene().DestroyImmediate(fx);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{white.get()}));
  fx = scene().Instantiate(engine::ParticleEffect::MakeTemplate("test_draw"), panel);
  system = fx->GetComponent<ParticleSystem>();
}

TEST_F(ParticleDrawTest, ATargetDestroyedFirstLeavesTheSystemFreeToFollowAnother) {
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  scene().DestroyImmediate(target->node());
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{white.get()}));
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Back, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{atlas->texture(), white.get()}));
}

}  // namespace
