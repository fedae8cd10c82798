/*
 * Checks where particle systems land among the batches of a UI draw list, and which vertices they
 * produce. ParticleDraw ties a system to a widget, to another system or to its own node's place,
 * and Build then yields the list to inspect. The quads share one white texture and the particles
 * use an atlas sheet, so the sequence of batch textures reveals the draw order; neighbouring quads
 * merge into one batch. The fixture supplies a panel with two quads and one system that has
 * already been advanced.
 */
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
    // Cleared before and after each test, so that effect definitions do not carry over between
    // these tests and others.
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
    // Dereferences system, so a test that destroys the effect has to put a new one in its place.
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
  // As a member it is set up before SetUp asks for the effect template and stays until TearDown is
  // over.
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/tests/platform/particles/fixtures"}};
};

TEST_F(ParticleDrawTest, ParticlesFollowTheirTargetInTheDrawOrder) {
  engine::Texture* quads = white.get();
  engine::Texture* sheet = atlas->texture();
  // A system that is not attached draws nothing, and the two quads form a single batch.
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads}));
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet, quads}));
  // Behind the upper quad is the same gap as in front of the lower one. The sheet appearing once
  // shows that the old attachment was replaced.
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Back, atlas);  // moves it
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet, quads}));
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Back, atlas);
  // Behind the lowest quad the particles no longer separate the two quads, which merge again.
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{sheet, quads}));
  fx->SetActive(false);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads}));
}

TEST_F(ParticleDrawTest, EachParticleIsAQuadOfItsSpriteAtItsPlace) {
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Front, atlas);
  engine::DrawList list = Build();
  // In front of the upper quad the particles come last: batch 0 holds both quads, batch 1 the
  // particles.
  ASSERT_EQ(list.batches().size(), 2u);
  const auto& batch = list.batches()[1];
  EXPECT_EQ(batch.indexCount, 2 * 6);  // two particles of the known sprite, none of the unknown
  // The first particle's corners, from its first index on.
  const auto& v = list.vertices();
  // The batch's indices refer to the list's shared vertex array. The first one leads to the first
  // corner, and the four corners of a quad lie next to each other.
  const int first = list.indices()[batch.firstIndex];
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = first; i < first + 4; ++i) {
    minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
    EXPECT_EQ(v[i].color, (engine::Color32{255, 128, 0, 128}));
  }
  // 1080 x 1920 design on a 1080 x 1920 screen: one virtual pixel per screen pixel.
  EXPECT_NEAR(maxX - minX, 30.f, 1e-2f);
  // The particle is 30 wide, half the sprite's width, and keeps the sprite's proportions, so its
  // height is half of 20.
  EXPECT_NEAR(maxY - minY, 10.f, 1e-2f);  // the bar sprite is 60 x 20
  const engine::Vec2 centre = root->WorldToScreen(fx->position());
  EXPECT_NEAR((minX + maxX) / 2, centre.x, 1e-2f);
  EXPECT_NEAR((minY + maxY) / 2, centre.y, 1e-2f);
  EXPECT_NEAR(v[first].u, 40.f / 100.f, 1e-5f);  // the bar's place on the sheet
}

TEST_F(ParticleDrawTest, ADestroyedSystemIsDroppedFromItsTarget) {
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  // There is no Detach beforehand: the target must forget the system by itself, or the next Build
  // would reach a dead one.
  scene().DestroyImmediate(fx);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{white.get()}));
  // Gives TearDown a live system to detach. This one was never attached, which Detach has to
  // accept.
  fx = scene().Instantiate(engine::ParticleEffect::MakeTemplate("test_draw"), panel);
  system = fx->GetComponent<ParticleSystem>();
}

TEST_F(ParticleDrawTest, ATargetDestroyedFirstLeavesTheSystemFreeToFollowAnother) {
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  scene().DestroyImmediate(target->node());
  // The remaining quad is drawn alone; losing its target leaves the system undrawn until it is
  // attached again.
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{white.get()}));
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Back, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{atlas->texture(), white.get()}));
}

// Without a target a system is drawn where its node stands: as a widget of depth 0 there,
// after the depth-0 quad made before it and before the depth-1 one.
TEST_F(ParticleDrawTest, WithoutATargetASystemKeepsItsOwnPlace) {
  engine::Texture* quads = white.get();
  engine::Texture* sheet = atlas->texture();
  ParticleDraw::AttachInPlace(*system, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet, quads}));
  // Depth -1 puts this panel, and whatever moves under it, before the panel of the quads.
  Node* behind = Panel(rootNode, -1);
  fx->SetParent(behind);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{sheet, quads})) << "it moves with its node's panel";
  // The node still sits under the panel behind, but the attachment to a widget takes over from the
  // in-place one.
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Back, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{sheet, quads})) << "drawn once, at its new target";
  fx->SetActive(false);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads}));
}

// A system that follows another is drawn right next to it, wherever the leader goes.
TEST_F(ParticleDrawTest, ASystemFollowingAnotherStaysNextToIt) {
  // A second atlas has its own texture, which tells the follower's batch from the leader's.
  auto other = uitest::MakeAtlas();
  Node* fx2 = scene().Instantiate(engine::ParticleEffect::MakeTemplate("test_draw"), panel);
  auto* follower = fx2->GetComponent<ParticleSystem>();
  follower->Simulate(0.1f);
  engine::Texture* quads = white.get();
  engine::Texture* sheet = atlas->texture();
  engine::Texture* sheet2 = other->texture();
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Front, atlas);
  ParticleDraw::Attach(*system, *follower, ParticleDraw::Side::Front, other);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet, sheet2, quads}));
  ParticleDraw::Attach(*system, *follower, ParticleDraw::Side::Back, other);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads, sheet2, sheet, quads}));
  // Only the leader is attached anew. The follower is tied to the leader and not to a place, so it
  // comes along and stays behind it.
  ParticleDraw::Attach(*target, *system, ParticleDraw::Side::Back, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{sheet2, sheet, quads})) << "the follower moved with it";
  fx->SetActive(false);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{sheet2, quads})) << "a hidden leader keeps its place";

  // Two systems following each other have no place in the order: neither is drawn.
  fx->SetActive(true);
  // This takes the leader away from its quad and closes the circle, leaving neither system with a
  // link to a widget.
  ParticleDraw::Attach(*follower, *system, ParticleDraw::Side::Front, atlas);
  EXPECT_EQ(Batches(), (std::vector<engine::Texture*>{quads}));
  // Breaks the circle from the follower's side, since TearDown detaches only the fixture's own
  // system.
  ParticleDraw::Detach(*follower);
}

TEST_F(ParticleDrawTest, AdditiveSystemsAreDrawnAdditively) {
  Node* glowNode = scene().Instantiate(engine::ParticleEffect::MakeTemplate("test_draw_add"), panel);
  auto* glow = glowNode->GetComponent<ParticleSystem>();
  glow->Simulate(0.1f);
  // The glow goes between the two quads and the plain system after both, so the same sheet is
  // drawn twice in one list under different blend modes.
  ParticleDraw::Attach(*target, *glow, ParticleDraw::Side::Front, atlas);
  ParticleDraw::Attach(*above, *system, ParticleDraw::Side::Front, atlas);
  const engine::DrawList list = Build();
  std::vector<std::pair<engine::Texture*, engine::BlendMode>> batches;
  for (const auto& b : list.batches()) batches.emplace_back(b.texture, b.blend);
  using engine::BlendMode;
  // Blend mode belongs to the batch: the additive particles must not change the quads around them
  // or the later particles from the same sheet.
  EXPECT_EQ(batches, (std::vector<std::pair<engine::Texture*, BlendMode>>{{white.get(), BlendMode::Alpha},
                                                                          {atlas->texture(), BlendMode::Add},
                                                                          {white.get(), BlendMode::Alpha},
                                                                          {atlas->texture(), BlendMode::Alpha}}));
  // TearDown knows only the fixture's own system, so the extra one is detached here.
  ParticleDraw::Detach(*glow);
}

}  // namespace
