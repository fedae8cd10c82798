#include <vector>

#include "UITestSupport.h"

using namespace engine;

namespace {

// Each quad is drawn as one polygon of four corners; its red channel names it.
std::vector<int> DrawnIds(const DrawList& list) {
  std::vector<int> ids;
  const auto& v = list.vertices();
  for (size_t i = 0; i + 3 < v.size(); i += 4) ids.push_back(v[i].color.r);
  return ids;
}
Color Id(int id) { return {static_cast<float>(id) / 255.f, 0, 0, 1}; }

using DrawOrder = uitest::UITest;

TEST_F(DrawOrder, EqualDepthsFollowHierarchyOrderEveryTime) {
  Node* panel = Panel(rootNode, 0);
  // Nested groups: pre-order of the hierarchy is 1..12, with created order scrambled by
  // adding later siblings before earlier ones' children.
  Node* a = panel->AddChild("a");
  Node* b = panel->AddChild("b");
  int next = 1;
  std::vector<Node*> groups{a, b};
  for (Node* g : groups)
    for (int i = 0; i < 3; ++i) Quad(g, Id(next++));
  Node* inner = a->AddChild("inner");
  for (int i = 0; i < 6; ++i) Quad(inner, Id(next++));
  // Hierarchy: a(1,2,3, inner(7..12)), b(4,5,6).
  const std::vector<int> expected{1, 2, 3, 7, 8, 9, 10, 11, 12, 4, 5, 6};
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    EXPECT_EQ(DrawnIds(Build()), expected) << "frame " << frame;
  }
  // Moving a node in the hierarchy moves its draw position.
  b->SetSiblingIndex(0);
  EXPECT_EQ(DrawnIds(Build()), (std::vector<int>{4, 5, 6, 1, 2, 3, 7, 8, 9, 10, 11, 12}));
}

TEST_F(DrawOrder, PanelDepthThenWidgetDepthThenHierarchy) {
  Node* high = Panel(rootNode, 5);
  Node* low = Panel(rootNode, -1);
  Node* tie = Panel(rootNode, 5);  // same depth as `high`, later in the hierarchy
  Quad(high, Id(30), 0);
  Quad(high, Id(31), -3);
  Quad(low, Id(10), 9);
  Quad(tie, Id(40), -100);
  Quad(rootNode, Id(1));  // outside any panel: the root's own layer at depth 0
  EXPECT_EQ(DrawnIds(Build()), (std::vector<int>{10, 1, 31, 30, 40}));
}

TEST_F(DrawOrder, HooksDrawRightBeforeAndAfterTheirWidget) {
  Node* panel = Panel(rootNode, 0);
  Quad(panel, Id(1));
  UITexture* mid = Quad(panel, Id(2));
  Quad(panel, Id(3));
  auto marker = [](int id) {
    return [id](UIDrawContext& ctx) {
      Vertex v[4];
      for (auto& x : v) x.color = {static_cast<uint8_t>(id), 0, 0, 255};
      ctx.AddScreenPolygon(nullptr, v, 4);
    };
  };
  mid->onBeforeDraw = marker(101);
  mid->onAfterDraw = marker(102);
  const DrawList list = Build();
  EXPECT_EQ(DrawnIds(list), (std::vector<int>{1, 101, 2, 102, 3}));
  // The untextured marker splits the batches: white, none, white, none, white.
  EXPECT_EQ(list.batches().size(), 5u);
}

TEST_F(DrawOrder, InactiveAndDisabledWidgetsAreNotDrawn) {
  Node* panel = Panel(rootNode, 0);
  Quad(panel, Id(1));
  Quad(panel, Id(2))->node()->SetActive(false);
  Quad(panel, Id(3))->SetEnabled(false);
  Quad(panel, Id(4));
  EXPECT_EQ(DrawnIds(Build()), (std::vector<int>{1, 4}));
}

TEST_F(DrawOrder, PanelAlphaMultipliesWidgetAlphaDownTheHierarchy) {
  Node* outer = Panel(rootNode, 0, 0.5f);
  Node* inner = Panel(outer, 1, 0.5f);
  UITexture* w = Quad(outer, {1, 1, 1, 0.8f});
  UITexture* child = Quad(w->node(), {1, 1, 1, 0.5f});
  UITexture* deep = Quad(inner, {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(w->finalAlpha(), 0.4f);
  EXPECT_FLOAT_EQ(child->finalAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(deep->finalAlpha(), 0.25f);
  const DrawList list = Build();
  ASSERT_EQ(list.vertices().size(), 12u);
  // Drawn: outer panel's w (0.4) and its child (0.2), then the inner panel's deep (0.25).
  const int expected[3] = {102, 51, 64};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(list.vertices()[i * 4 + k].color.a, expected[i]) << i;
  // A panel at zero alpha draws nothing.
  outer->GetComponent<UIPanel>()->SetAlpha(0);
  EXPECT_TRUE(Build().empty());
}

TEST_F(DrawOrder, SoftClipKeepsGeometryInsideAndFadesTheEdges) {
  Node* panel = Panel(rootNode, 0);
  auto* p = panel->GetComponent<UIPanel>();
  p->clipping = UIClipping::SoftClip;
  p->clipSize = {100, 100};
  UITexture* q = Quad(panel, Color::white(), 0, {50, 0});  // right half sticks out
  q->SetDimensions(200, 40);
  // 1080x1920 with a 1920 root: one UI unit is one pixel; the centre is (540, 960).
  DrawList hard = Build();
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex& v : hard.vertices()) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    EXPECT_EQ(v.color.a, 255);
  }
  EXPECT_NEAR(minX, 540 - 50, 0.01f);
  EXPECT_NEAR(maxX, 540 + 50, 0.01f);
  float maxU = 0;
  for (const Vertex& v : hard.vertices()) maxU = std::max(maxU, v.u);
  EXPECT_NEAR(maxU, 0.5f, 1e-4f);  // the texture is cut with the quad, not squeezed

  p->clipSoftness = {20, 0};
  DrawList soft = Build();
  bool sawFade = false;
  for (const Vertex& v : soft.vertices()) {
    if (std::abs(v.x - 590) < 0.01f || std::abs(v.x - 490) < 0.01f) {
      EXPECT_EQ(v.color.a, 0);  // clip edges
    }
    if (std::abs(v.x - 570) < 0.01f || std::abs(v.x - 510) < 0.01f) {
      EXPECT_EQ(v.color.a, 255);  // the band's inner lines
    }
    if (std::abs(v.x - 580) < 0.5f) sawFade = true;
    EXPECT_GE(v.x, 490 - 0.01f);
    EXPECT_LE(v.x, 590 + 0.01f);
  }
  EXPECT_FALSE(sawFade);  // the fade is linear between the two lines, no vertex needed inside
  EXPECT_GT(soft.vertices().size(), hard.vertices().size());
  // Visibility for picking follows the same region.
  EXPECT_TRUE(p->IsVisible(panel->TransformPoint({45, 0, 0})));
  EXPECT_FALSE(p->IsVisible(panel->TransformPoint({55, 0, 0})));
}

}  // namespace
