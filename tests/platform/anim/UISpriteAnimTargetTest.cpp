/*
 * Checks how an Animator drives UISprite widgets, both those it creates and those made by code.
 * The fixture puts the animated node under a texture widget of depth 5 and sets the static atlas
 * that created parts take their sprites from. The tests play one fixture state at chosen times and
 * read the widgets straight away, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "ResourceRootScope.h"
#include "../ui/UITestSupport.h"
#include "platform/anim/AnimStateLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/UISpriteAnimTarget.h"

namespace {

using engine::Animator;
using engine::Node;
using engine::UISprite;
using engine::Vec3;

class UISpriteAnimTargetTest : public uitest::UITest {
 protected:
  void SetUp() override {
    engine::AnimStateLibrary::Clear();
    // With no factory set the animator uses its default targets, which are what these tests look
    // at.
    Animator::SetTargetFactory(nullptr);
    engine::UISpriteAnimTarget::partAtlas = atlas;
    holder = scene().CreateNode("holder");
    holder->AddComponent<engine::UITexture>()->depth = 5;
    part = holder->AddChild("root");
    animator = part->AddComponent<Animator>();
  }
  void TearDown() override {
    engine::AnimStateLibrary::Clear();
    // The atlas is static, so it would otherwise carry over into tests that follow.
    engine::UISpriteAnimTarget::partAtlas = nullptr;
  }
  UISprite* Sprite(const char* path) const {
    Node* n = part->FindChild(path);
    return n ? n->GetComponent<UISprite>() : nullptr;
  }
  // Where the fraction (px, py) from the top-left of the widget lies in world space.
  static Vec3 PointOf(const UISprite* s, float px, float py) {
    // Working from the corners keeps the point right when the widget is turned or scaled. (0.25,
    // 0.75) is a quarter of the way along the top edge and three quarters down the side.
    auto c = s->worldCorners();  // bottom-left, top-left, top-right, bottom-right
    return c[1] + (c[2] - c[1]) * px + (c[0] - c[1]) * py;
  }

  std::shared_ptr<engine::UIAtlas> atlas = uitest::MakeAtlas();
  Node* holder = nullptr;
  Node* part = nullptr;
  Animator* animator = nullptr;
  testsupport::ResourceRootScope roots{{FIRELANE_SOURCE_DIR "/tests/platform/anim/fixtures"}};
};

TEST_F(UISpriteAnimTargetTest, CreatedPartsAreSpritesOfThePartAtlasInTrackOrder) {
  ASSERT_TRUE(animator->Play("Test_widget"));
  UISprite* arm = Sprite("arm");
  UISprite* corner = Sprite("corner");
  ASSERT_TRUE(arm && corner);
  EXPECT_EQ(arm->atlas, atlas);
  EXPECT_EQ(arm->spriteName, "bar");
  EXPECT_EQ(arm->width, 60);  // sized to the sprite
  EXPECT_EQ(arm->height, 20);
  EXPECT_EQ(arm->depth, 6);  // above the nearest widget over the player, in track order
  // The holder's texture has depth 5, so the first track gets 6 and the second 7.
  EXPECT_EQ(corner->depth, 7);
  EXPECT_EQ(corner->pivot, engine::Pivot::BottomLeft);
  EXPECT_EQ(part->FindChild("corner")->localPosition, Vec3(10, 10, 0));
}

TEST_F(UISpriteAnimTargetTest, AFreePivotStaysOnItsKeyWhileThePartTurnsScalesAndChangesSprite) {
  struct Case {
    float time;
    const char* sprite;
  } cases[] = {{0.f, "bar"}, {0.25f, "bar"}, {0.5f, "box"}, {1.f, "box"}};
  for (const auto& c : cases) {
    animator->Play("Test_widget", -1, c.time);
    UISprite* arm = Sprite("arm");
    EXPECT_EQ(arm->spriteName, c.sprite);
    // The same fraction of the widget must lie at (100, 0) in each row, although the sprite, and
    // with it the widget's size, changes at 0.5.
    const Vec3 pivot = PointOf(arm, 0.25f, 0.75f);
    EXPECT_NEAR(pivot.x, 100.f, 1e-3f) << c.time;
    EXPECT_NEAR(pivot.y, 0.f, 1e-3f) << c.time;
    // Alpha falls evenly from 1 to 0 over the state, so at 0.25 it is 0.75.
    EXPECT_NEAR(arm->color.a, 1.f - c.time, 1e-5f);
  }
  // Turned a quarter: the sprite's top edge points to -x.
  UISprite* arm = Sprite("arm");
  // The last row left the arm at time 1. Measured from its left edge to its right edge it now runs
  // up the y axis for 60 units.
  const Vec3 left = PointOf(arm, 0, 0.5f), right = PointOf(arm, 1, 0.5f);
  EXPECT_NEAR(right.y - left.y, 2 * 30.f, 1e-3f);
}

TEST_F(UISpriteAnimTargetTest, ACodeMadeSpriteIsBoundNotReplaced) {
  Node* arm = part->AddChild("arm");
  auto* own = arm->AddComponent<UISprite>();
  own->atlas = atlas;
  own->spriteName = "box";
  // The track's alpha is 0.5 at time 0.5, so the product expected below is 0.25.
  own->color.a = 0.5f;
  animator->Play("Test_widget", -1, 0.5f);
  EXPECT_EQ(arm->GetComponent<UISprite>(), own);
  EXPECT_NE(arm->GetComponent<engine::UISpriteAnimTarget>(), nullptr);
  // A count of 1 shows that no second sprite was added on the node or below it.
  EXPECT_EQ(arm->GetComponentsInChildren<UISprite>().size(), 1u);
  EXPECT_EQ(own->spriteName, "box");
  EXPECT_NEAR(own->color.a, 0.25f, 1e-5f);
  // The sprite was already "box" at 0.5, so only this change to "bar" proves that the animation
  // writes to the code-made widget.
  animator->Play("Test_widget", -1, 0.f);
  EXPECT_EQ(own->spriteName, "bar");
}

}  // namespace
