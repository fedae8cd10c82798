// Nodes pinned to the screen's edges and widgets sized to it follow every phone shape, the
// safe area and a resize.
#include "UITestSupport.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIStretch.h"

using namespace engine;

namespace {

class AnchorStretch : public uitest::UITest {
 protected:
  // A test may install a fake that lives in its own body, so the shared pointer is cleared to keep
  // it from reaching the next test.
  ~AnchorStretch() override { SafeArea::SetCurrent(nullptr); }
  // A new screen shape, with the tall-screen ratio settled for it.
  void Shape(int w, int h) {
    // The size is set before the ratio is reset, so the ratio is worked out from the new shape.
    // The frames that follow let the anchors and stretches catch up.
    Screen::SetSize(w, h);
    UIRoot::ResetMultiRatio();
    Step(12);
  }
  // Without a parent the node hangs from the root, so its local position is then measured from the
  // screen's centre.
  Node* Pinned(UIAnchor::Side side, Vec2 offset, Node* parent = nullptr) {
    Node* n = (parent ? parent : rootNode)->AddChild("pinned");
    auto* a = n->AddComponent<UIAnchor>();
    a->side = side;
    a->offset = offset;
    return n;
  }
};

TEST_F(AnchorStretch, CornersAndEdgesOfEveryShape) {
  // Positions count from the centre of the virtual screen. At 1080x1920 the top left corner is
  // (-540, 960), and the offset (10, -10) makes it (-530, 950). At 1536x2048 the height stays 1920
  // and the width becomes 1536 * 1920 / 2048 = 1440, so the corner is at -720 and the node at
  // -710.
  struct Case {
    int w, h;
    Vec3 topLeft, bottom;
  } cases[] = {
      {1080, 1920, {-530, 950, 0}, {0, -950, 0}},
      {1080, 2400, {-530, 1190, 0}, {0, -1190, 0}},  // taller: the virtual height grows
      {1536, 2048, {-710, 950, 0}, {0, -950, 0}},    // 4:3: the virtual width grows
  };
  Node* topLeft = Pinned(UIAnchor::Side::TopLeft, {10, -10});
  Node* bottom = Pinned(UIAnchor::Side::Bottom, {0, 10});
  for (const Case& c : cases) {
    Shape(c.w, c.h);
    EXPECT_EQ(topLeft->localPosition, c.topLeft) << c.w << "x" << c.h;
    EXPECT_EQ(bottom->localPosition, c.bottom) << c.w << "x" << c.h;
  }
}

TEST_F(AnchorStretch, TheSafeAreaAndAMovedParentAreRespected) {
  FakeSafeArea notch(1080, 1920);
  notch.area = {0, 0, 1080, 1800};  // 120 pixels cut off at the top
  SafeArea::SetCurrent(&notch);
  Node* parent = rootNode->AddChild("moved");
  parent->localPosition = {100, -200, 0};
  Node* top = Pinned(UIAnchor::Side::Top, {}, parent);
  auto* free = Pinned(UIAnchor::Side::Top, {})->GetComponent<UIAnchor>();
  free->insideSafeArea = false;
  Step(2);
  // The safe top edge is at 960 - 120 = 840. The parent sits at (100, -200), so the node needs the
  // local position (-100, 1040) to land there.
  EXPECT_EQ(top->localPosition, (Vec3{-100, 960 - 120 + 200, 0}));
  EXPECT_EQ(free->node()->localPosition, (Vec3{0, 960, 0}));
  notch.area = {0, 0, 1080, 1920};  // the same screen without the notch moves the node back
  Step();
  EXPECT_EQ(top->localPosition, (Vec3{-100, 960 + 200, 0}));
}

TEST_F(AnchorStretch, BackgroundsCoverKeepingTheirAspectAndListsTheirWindow) {
  UITexture* bg = Quad(rootNode, Color::white());
  auto* cover = bg->node()->AddComponent<UIStretch>();
  cover->style = UIStretch::Style::Cover;
  cover->initialSize = {720, 1280};
  UITexture* bar = Quad(rootNode, Color::white());
  auto* width = bar->node()->AddComponent<UIStretch>();
  width->style = UIStretch::Style::Width;
  width->initialSize = {1080, 170};
  Node* list = Panel(rootNode, 3);
  auto* clip = list->GetComponent<UIPanel>();
  clip->clipSize = {1080, 1000};
  clip->clipCenter = {0, -500};
  // The padding takes 400 off the screen height: 1920 - 400 = 1520. The window's top edge starts
  // at -500 + 1000 / 2 = 0 and must stay there, so the new centre is -1520 / 2 = -760.
  list->AddComponent<UIStretch>()->padding = {0, -400};
  // Cover uses the larger of the two scales. At 1080x2400 these are 1080 / 720 = 1.5 and 2400 /
  // 1280 = 1.875, which gives 1350x2400. Width scales by the width alone: at 1440 units the bar's
  // height is 170 * 1440 / 1080 = 226.7, rounded to 227.
  struct Case {
    int w, h;
    int bgW, bgH, barW, barH;
    Vec2 clipSize, clipCenter;
  } cases[] = {
      {1080, 1920, 1080, 1920, 1080, 170, {1080, 1520}, {0, -760}},
      {1080, 2400, 1350, 2400, 1080, 170, {1080, 2000}, {0, -1000}},
      {1536, 2048, 1440, 2560, 1440, 227, {1440, 1520}, {0, -760}},
  };
  for (const Case& c : cases) {
    Shape(c.w, c.h);
    EXPECT_EQ(bg->width, c.bgW) << c.w << "x" << c.h;
    EXPECT_EQ(bg->height, c.bgH) << c.w << "x" << c.h;
    EXPECT_EQ(bar->width, c.barW) << c.w << "x" << c.h;
    EXPECT_EQ(bar->height, c.barH) << c.w << "x" << c.h;
    EXPECT_EQ(clip->clipSize, c.clipSize) << "the window keeps its top edge";
    EXPECT_EQ(clip->clipCenter, c.clipCenter);
  }
}

}  // namespace
