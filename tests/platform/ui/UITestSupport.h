/*
 * Gives UI tests a scene with a UIRoot on a 1080 x 1920 screen, and helpers to fill and draw it.
 * Quad() and Panel() hang nodes under a given parent, and Build() turns the scene as it stands
 * into a draw list without running a frame. The sheet and the white texture are made in memory, so
 * no image files are read.
 */
#pragma once
// A UI root on a headless engine with a chosen screen size, and an in-memory atlas.
#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace uitest {

// A 100 x 100 sheet: "box" (0,0 30x30, borders 10) and "bar" (40,0 60x20).
inline std::shared_ptr<engine::UIAtlas> MakeAtlas() {
  auto tex = engine::Texture::FromPixels(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255), "test_atlas");
  engine::UISpriteData box{"box", 0, 0, 30, 30, 10, 10, 10, 10};
  engine::UISpriteData bar{"bar", 40, 0, 60, 20};
  return engine::UIAtlas::Create("Test", tex, {box, bar});
}

class UITest : public testsupport::EngineTest {
 protected:
  UITest() {
    engine::Screen::SetSize(1080, 1920);
    // The screen size and the ratio are static, so both are set afresh before the root exists,
    // whatever the previous test left behind.
    engine::UIRoot::ResetMultiRatio();
    rootNode = scene().CreateNode("UI Root");
    root = rootNode->AddComponent<engine::UIRoot>();
  }
  // Runs before the members and the base class are destroyed, so the engine and the white texture
  // still exist while the scene is emptied.
  ~UITest() override { engine.ResetScene(); }

  engine::UITexture* Quad(engine::Node* parent, engine::Color c, int depth = 0, engine::Vec2 pos = {}) {
    engine::Node* n = parent->AddChild("quad");
    n->localPosition = pos;
    auto* t = n->AddComponent<engine::UITexture>();
    t->mainTexture = white;
    t->color = c;
    t->depth = depth;
    t->SetDimensions(10, 10);
    return t;
  }
  // Returns the node so that children can be hung under it; the UIPanel is reached through
  // GetComponent.
  engine::Node* Panel(engine::Node* parent, int depth, float alpha = 1) {
    engine::Node* n = parent->AddChild("panel");
    auto* p = n->AddComponent<engine::UIPanel>();
    p->depth = depth;
    p->SetAlpha(alpha);
    return n;
  }
  engine::DrawList Build() {
    engine::DrawList list;
    engine::UIDrawer::Build(scene(), list);
    return list;
  }

  std::shared_ptr<engine::Texture> white =
      engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255), "white");
  // The scene owns both, so these pointers must not be used after ResetScene().
  engine::Node* rootNode;
  engine::UIRoot* root;
};

}  // namespace uitest
