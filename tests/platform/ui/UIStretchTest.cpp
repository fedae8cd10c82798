// Widgets and list windows sized to the screen follow every phone shape and a resize.
#include "UITestSupport.h"
#include "platform/ui/UIStretch.h"

using namespace engine;

namespace {

class UIStretchTest : public uitest::UITest {
 protected:
  // A new screen shape, with the tall-screen ratio settled for it.
  void Shape(int w, int h) {
    Screen::SetSize(w, h);
    // A settled ratio ignores a new screen size, so without this the second shape would be laid
    // out with the first one's ratio.
    UIRoot::ResetMultiRatio();
    Step(12);
  }
};

TEST_F(UIStretchTest, BackgroundsCoverKeepingTheirAspectAndListsTheirWindow) {
  UITexture* bg = Quad(rootNode, Color::white());
  auto* cover = bg->node()->AddComponent<UIStretch>();
  cover->style = UIStretch::Style::Cover;
  // Cover scales by the larger of the two factors. 1080 x 2400 needs 1.5 across and 1.875 down, so
  // 1.875 gives 1350 x 2400 and the sides overhang.
  cover->initialSize = {720, 1280};
  UITexture* bar = Quad(rootNode, Color::white());
  auto* width = bar->node()->AddComponent<UIStretch>();
  width->style = UIStretch::Style::Width;
  // Width scales by the width alone: 1536 x 2048 shows 1440 virtual pixels across, and 170 * 1440
  // / 1080 = 226.7 rounds to 227.
  width->initialSize = {1080, 170};
  Node* list = Panel(rootNode, 3);
  auto* clip = list->GetComponent<UIPanel>();
  clip->clipSize = {1080, 1000};
  // The window's top edge is at -500 + 1000 / 2 = 0. A new height h must therefore move the centre
  // to -h / 2: 1920 - 400 = 1520 gives -760.
  clip->clipCenter = {0, -500};
  list->AddComponent<UIStretch>()->padding = {0, -400};
  struct Case {
    int w, h;
    int bgW, bgH, barW, barH;
    Vec2 clipSize, clipCenter;
  } cases[] = {
      {1080, 1920, 1080, 1920, 1080, 170, {1080, 1520}, {0, -760}},
      {1080, 2400, 1350, 2400, 1080, 170, {1080, 2000}, {0, -1000}},
      {1536, 2048, 1440, 2560, 1440, 227, {1440, 1520}, {0, -760}},
  };
  // The same widgets go through the shapes in turn. The last window is back at 1520 after 2000, so
  // sizes do not build up from one shape to the next.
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
