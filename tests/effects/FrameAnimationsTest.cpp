// Sprite-frame, texture-frame, sprite-sheet and scrolling animations.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "effects/TextureAnimation.h"
#include "effects/UISpriteAnimation02.h"
#include "effects/UVAnimation.h"
#include "effects/UVAnimationScrollTextures.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace {

using namespace firelane;

// Advances four kinds of frame animation by chosen amounts of time and checks which frame, texture
// or offset they show and when they stop. Most tests set the fields first, let time pass through
// Step() or direct FixedUpdate() calls, then read the animation's index and playing state. The
// sprite tests pass their own frame lengths to Step(), so the fixture lifts the engine's limit on
// a frame's time and puts it back afterwards.
class FrameAnimationsTest : public testsupport::EngineTest {
 protected:
  // The engine caps a frame's step at a third of a second; the sprite animation has its own cap.
  FrameAnimationsTest() { engine::Time::maximumDeltaTime = 10; }
  ~FrameAnimationsTest() override { engine::Time::maximumDeltaTime = 1.f / 3.f; }
  UISpriteAnimation02* SpriteAnim(std::vector<std::string> names) {
    std::vector<engine::UISpriteData> sprites;
    // Listed out of name order, so sorted frame names can't come from the atlas order by chance.
    for (const char* n : {"run_02", "run_00", "run_01", "run_03", "run_04", "idle"}) sprites.push_back({n, 0, 0, 10, 10});
    engine::Node* n = scene().CreateNode("anim");
    engine::Scene::BuildScope build(scene());
    auto* s = n->AddComponent<engine::UISprite>();
    s->atlas = engine::UIAtlas::Create("test", engine::Texture::FromPixels(1, 1, {0, 0, 0, 0}), sprites);
    auto* a = n->AddComponent<UISpriteAnimation02>();
    a->AniSpriteNames = std::move(names);
    // Ten frames a second, 0.1 s for each.
    a->mFPS = 10;
    return a;
  }
};

TEST_F(FrameAnimationsTest, SpriteFramesOnRealTime) {
  auto* a = SpriteAnim({"run_04", "run_00", "run_01", "run_02", "run_03", "missing"});
  // A frame of zero length lets the component build its list of frames without moving the
  // animation on.
  Step(1, 0.f);
  EXPECT_EQ(a->spriteNames(), (std::vector<std::string>{"run_00", "run_01", "run_02", "run_03", "run_04"}))
      << "name order, missing skipped";
  const int builds = a->rebuildCount();
  a->ResetToBeginning();
  // 0.35 s holds three frames of 0.1 s, and the remaining 0.05 s is carried over.
  Step(1, 0.35f);
  EXPECT_EQ(a->frameIndex, 3);
  EXPECT_EQ(a->mSprite->spriteName, "run_03");
  EXPECT_NEAR(a->mDelta, 0.05f, 1e-4);
  EXPECT_EQ(a->rebuildCount() - builds, 1) << "the names are not the frame list, so it rebuilds each frame";
  a->mDelta = 0;
  a->frameIndex = 0;
  a->mFPS = 4;
  // Of the 5 s one second counts. A frame advances only while more than 0.25 s is left: 1, 0.75
  // and 0.5 each give a frame, and the last 0.25 stays as the remainder.
  Step(1, 5.f);
  EXPECT_EQ(a->frameIndex, 3) << "a stall counts as one second: three frames of 0.25 s, not nineteen";
  EXPECT_FLOAT_EQ(a->mDelta, 0.25f);
}

TEST_F(FrameAnimationsTest, OneShotStopsOnItsLastSprite) {
  auto* a = SpriteAnim({"run_00", "run_01", "run_02"});
  a->mLoop = false;
  Step(1, 0.f);
  a->ResetToBeginning();
  Step(1, 0.25f);
  EXPECT_TRUE(a->isPlaying());
  // The carried 0.05 s plus 0.1 s moves past the third frame. The index returns to 0 and playing
  // stops, but the sprite is left on the last picture.
  Step(1, 0.1f);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->frameIndex, 0);
  EXPECT_EQ(a->mSprite->spriteName, "run_02");
  const int builds = a->rebuildCount();
  Step(3, 0.1f);
  EXPECT_EQ(a->rebuildCount(), builds) << "a sorted list does not rebuild";
}

TEST_F(FrameAnimationsTest, SingleSpriteNeverChanges) {
  auto* a = SpriteAnim({"idle"});
  Step(1, 0.f);
  a->ResetToBeginning();
  Step(10, 0.2f);
  EXPECT_EQ(a->mSprite->spriteName, "idle");
  EXPECT_EQ(a->frameIndex, 0);
}

TEST_F(FrameAnimationsTest, TexturesHoldTheirFixedSteps) {
  engine::Node* n = scene().CreateNode("tex");
  TextureAnimation* a = nullptr;
  {
    engine::Scene::BuildScope build(scene());
    auto* w = n->AddComponent<engine::UITexture>();
    a = n->AddComponent<TextureAnimation>();
    a->m_goTexture = w;
    for (int i = 0; i < 3; ++i) a->m_texture.push_back(engine::Texture::FromPixels(1, 1, {0, 0, 0, 255}));
    // Each texture stays for 2 steps, and the last one for 3 more before the loop starts again: 0,
    // 0, 1, 1, then 2 five times.
    a->m_nextTextureFrame = 2;
    a->m_loopWaitFrame = 3;
    a->m_loop = true;
  }
  std::vector<int> shown;
  for (int i = 0; i < 10; ++i) {
    // Recorded before the step, so the first entry is the starting texture.
    shown.push_back(a->textureIdx());
    a->FixedUpdate();
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2, 2, 0}));
  a->m_loop = false;
  // Twenty steps are more than a whole round of 9, so the run must have ended.
  for (int i = 0; i < 20; ++i) a->FixedUpdate();
  EXPECT_FALSE(a->isPlay());
  EXPECT_EQ(a->textureIdx(), 2) << "the last texture stays";
}

TEST_F(FrameAnimationsTest, SpriteSheetFramesAndEnd) {
  engine::Node* n = scene().CreateNode("sheet");
  UVAnimation* a = nullptr;
  {
    engine::Scene::BuildScope build(scene());
    n->AddComponent<engine::UITexture>();
    a = n->AddComponent<UVAnimation>();
    a->m_uvTileX = 4;
    a->m_uvTileY = 2;
    a->frameTime = 0.1f;
  }
  // Frame 5 of a 4 by 2 sheet is column 5 % 4 = 1, so x is 1 / 4. It lies in the second row from
  // the top, and since y counts from the bottom, that row starts at 0.
  a->SetMaterial(5);
  EXPECT_FLOAT_EQ(a->offset().x, 0.25f);
  EXPECT_FLOAT_EQ(a->offset().y, 0.f);
  EXPECT_FLOAT_EQ(a->scale().x, 0.25f);
  EXPECT_FLOAT_EQ(a->scale().y, 0.5f);
  a->Reset();
  // Eight frames of 0.1 s need about 0.8 s; the limit of 120 steps, 2 s, keeps an animation that
  // never ends from hanging the test.
  for (int i = 0; i < 120 && a->isPlaying(); ++i) Step();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(a->currentIndex(), 7) << "one run ends on the last frame";
}

TEST_F(FrameAnimationsTest, ScrollBothWays) {
  engine::Node* n = scene().CreateNode("scroll");
  UVAnimationScrollTextures* a = nullptr;
  {
    engine::Scene::BuildScope build(scene());
    n->AddComponent<engine::UITexture>();
    a = n->AddComponent<UVAnimationScrollTextures>();
    a->m_frameX = UVAnimationScrollTextures::FrameDirectionX::Right;
    a->m_frameY = UVAnimationScrollTextures::FrameDirectionY::Up;
    a->duration = 2;
  }
  // Half a second of a 2 s scroll is a quarter of the way on both axes.
  Step(30);
  EXPECT_NEAR(a->offset().x, 0.25f, 0.01f);
  EXPECT_NEAR(a->offset().y, 0.25f, 0.01f);
  // 130 frames in all are 2.17 s, past the duration, so the scroll has stopped and the offset is
  // back at zero.
  Step(100);
  EXPECT_FALSE(a->isPlaying()) << "one scroll with Times";
  EXPECT_EQ(a->offset(), (engine::Vec2{0, 0}));
}

}  // namespace
