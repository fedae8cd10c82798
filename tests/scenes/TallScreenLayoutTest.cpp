// Phones taller than the 9:16 design use their height: a pack's stages sit in the middle of the
// list's window, and the board moves down towards the buttons with its burning building on it.
#include "GameSceneFixture.h"

#include "game/GameBg.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "widgets/UIScrollPanel.h"

namespace gametest {
namespace {

class TallScreen : public GameSceneTest, public ::testing::WithParamInterface<engine::IntVec2> {
 protected:
  void StartAt(engine::IntVec2 s) {
    engine::Screen::SetSize(s.x, s.y);
    safeArea.width = s.x, safeArea.height = s.y;
    safeArea.area = {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
    SaveProgress(212, 5);
    Start();
    Seconds(2.5f);
  }
  // A widget's top and bottom in the UI's virtual pixels.
  static std::pair<float, float> Span(const engine::Node* n) {
    float lo = 1e9f, hi = -1e9f;
    for (const engine::Vec3& c : n->GetComponent<engine::UIWidget>()->worldCorners()) {
      lo = std::min(lo, c.y);
      hi = std::max(hi, c.y);
    }
    return {lo, hi};
  }
};

TEST_P(TallScreen, TheStageGridSitsInTheMiddleOfItsWindow) {
  StartAt(GetParam());
  lobby()->SetPage(LobbyStage::Page::Channel, false);
  WaitForFade();
  lobby()->SelectChannel(1);
  WaitForFade();
  Seconds(1.5f);
  const engine::UIPanel* panel = lobby()->m_goStageScroll->m_goScrollPanel;
  const engine::Rect clip = panel->finalClipRect();
  const engine::Vec3 windowTop = panel->node()->TransformPoint({0, clip.yMax(), 0});
  const engine::Vec3 windowBottom = panel->node()->TransformPoint({0, clip.y, 0});
  const float rowsTop = Span(StageButton(0)->m_goIcon->node()).second;
  const float rowsBottom = Span(StageButton(24)->m_goStarIcon[1]->node()).first;
  const float above = windowTop.y - rowsTop, below = rowsBottom - windowBottom.y;
  EXPECT_GT(above, 0);
  EXPECT_GT(below, 0);
  EXPECT_NEAR(above, below, 40) << "rows from " << rowsTop << " to " << rowsBottom << " in a window from "
                                << windowTop.y << " to " << windowBottom.y;
}

TEST_P(TallScreen, TheBoardComesDownTowardsTheButtonsWithItsBuilding) {
  StartAt(GetParam());
  EnterStage(212);
  WaitForPlay();
  const float h = static_cast<float>(scene().FindComponent<engine::UIRoot>()->frameHeight());
  GameWaterPipe* board = game()->gameWaterPipe();
  ASSERT_NE(board, nullptr);
  const float boardBottom = board->frame()->TransformPoint({0, -4.f * 215 - 107.5f, 0}).y;
  const float boardTop = board->frame()->TransformPoint({0, 107.5f, 0}).y;
  const float buttonsTop = Shown("Restart")->position().y + 75;  // a 150 px round button
  // At 1920 the gap is 77.5 px; the extra height goes mostly to the sky above the board.
  EXPECT_LT(boardBottom - buttonsTop, 78 + 0.25f * (h - 1920) + 1) << "between the board and the buttons";
  EXPECT_GT(boardBottom - buttonsTop, 60);
  // The building keeps its place on the board's top edge, as at the design's height.
  const GameBg* bg = game()->m_goGameBg;
  EXPECT_NEAR(bg->m_parent->position().y - boardTop, 560 - (60 + 2 * 215 + 107.5f), 1);
  EXPECT_LE(bg->m_goBgTop->node()->position().y, boardTop) << "the sky band starts under the board's top";
}

// The banner's strip grows with a screen wider than 9:16 (so does the banner) and is taller
// where the screen's corners are cut: the button captions stay above it either way.
TEST_F(TallScreen, TheCaptionsStayAboveTheBannerStrip) {
  struct Case {
    const char* name;
    engine::IntVec2 size;
    float topInset;  // pixels the safe area leaves out at the top
    float stripAtLeast;
  } cases[] = {{"4:3", {1536, 2048}, 0, 220}, {"20:9 with a notch", {1080, 2400}, 120, 229}};
  for (const Case& c : cases) {
    StartAt(c.size);
    safeArea.area = {0, 0, static_cast<float>(c.size.x), static_cast<float>(c.size.y) - c.topInset};
    Restart();
    EnterStage(212);
    WaitForPlay();
    engine::Node* backdrop = Shown("AdBackground");
    ASSERT_NE(backdrop, nullptr) << c.name;
    const engine::Node* strip = ShownIn(backdrop, "Bar");
    ASSERT_NE(strip, nullptr) << c.name;
    const auto [stripBottom, stripTop] = Span(strip);
    EXPECT_GT(stripTop - stripBottom, c.stripAtLeast) << c.name;
    for (const char* caption : {"RestartCaption", "UndoCaption", "HintCaption", "SwapCaption"})
      EXPECT_GE(Span(ShownIn(Shown(caption), "Plate")).first, stripTop) << c.name << ": " << caption;
    engine.ResetScene();
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, TallScreen,
                         ::testing::Values(engine::IntVec2{1080, 1920}, engine::IntVec2{1080, 2400},
                                           engine::IntVec2{1440, 3200}),
                         [](const auto& p) { return std::to_string(p.param.x) + "x" + std::to_string(p.param.y); });

}  // namespace
}  // namespace gametest
