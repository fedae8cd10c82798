// The hint's reveal timeline and its interruptions; the swap from choice to undo.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "effects/TweenController.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "rules/MapInfo.h"

namespace boardtest {
namespace {

class HintSwapTest : public BoardTest {
 public:
  // The hint layer is given to the board before any test calls Build. Its active flag tells
  // whether the hint as a whole is on screen, while Shown reports the single tiles.
  HintSwapTest() { hintRoot = scene().CreateNode("HintLayer", root), board->m_goHint = hintRoot; }
  // Hint tiles shown at this moment, in reading order.
  std::vector<IntVec2> Shown() const {
    // The outer loop runs over rows, so the result is sorted by y and then x, and expected lists
    // must use that order. Each tile's own flag is read, not the hint layer's.
    std::vector<IntVec2> out;
    for (auto& row : board->hints())
      for (Tile* h : row)
        if (h->node()->activeSelf()) out.push_back(h->posInMap());
    return out;
  }
  engine::Node* hintRoot = nullptr;
};

// Quiz: the road broken; answer: start (0,0) over (1,0) to the end at (1,1).
const std::vector<std::string> kQuiz = {"S> .. lr ..", "ud E^ .. ..", "dl .. .. ..", ".. .. .. .."};
// The bottom row holds three tiles that do not join the road. They are the decoys the hint must
// leave hidden.
const std::vector<std::string> kAnswer = {"S> dl .. ..", ".. E^ .. ..", ".. .. .. ..", "lr ud dl .."};

TEST_F(HintSwapTest, RevealTimeline) {
  Build(kQuiz, kAnswer);
  board->PlayGame();
  EXPECT_FALSE(hintRoot->activeSelf());
  board->ShowHint();
  EXPECT_TRUE(board->isShowHint());
  EXPECT_TRUE(hintRoot->activeSelf());
  EXPECT_TRUE(Shown().empty()) << "every hint tile hidden first";
  // The reveal gives the start after 1 frame and then one road tile about every 0.1 s, or 6 to 7
  // frames. The running totals here are 1, 6, 8 and 14 frames, which fall on either side of each
  // appearance.
  Step();
  EXPECT_EQ(Shown(), (std::vector<IntVec2>{{0, 0}})) << "the start one frame later";
  Step(5);
  EXPECT_EQ(Shown().size(), 1u);
  Step(2);
  EXPECT_EQ(Shown(), (std::vector<IntVec2>{{0, 0}, {1, 0}}));
  Step(6);
  EXPECT_EQ(Shown(), (std::vector<IntVec2>{{0, 0}, {1, 0}, {1, 1}})) << "never the decoys of the answer";
  Step(7);
  EXPECT_TRUE(board->isShowHint());
  // These steps reach frame 136, and the next ten reach 146. The highlight begins about frame 20
  // and lasts 120 frames, so its end falls between the two checks.
  Step(115);
  EXPECT_TRUE(board->isShowHint()) << "the highlight lasts 2 s";
  Step(10);
  EXPECT_FALSE(board->isShowHint());
  EXPECT_FALSE(hintRoot->activeSelf());
  EXPECT_TRUE(Shown().empty());
}

// Each hint tile plays its highlight's close animation when it appears; 0.1 s after the end
// tile the open animation plays on the whole road at once.
TEST_F(HintSwapTest, TheHighlightPlaysOnTheWholeRoad) {
  // The template is replaced before Build because hint tiles are made from it too. Scale belongs
  // to the open animation and alpha to the close one, so the two can be told apart.
  board->m_templateTile = engine::Template("Tile", [](engine::Node& n) {
    auto* tile = n.AddComponent<Tile>();
    auto* pulse = n.AddComponent<engine::TweenScale>();
    pulse->from = {1, 1, 1};
    pulse->to = {1.2f, 1.2f, 1};
    pulse->duration = 0.5f;
    auto* fade = n.AddComponent<engine::TweenAlpha>();
    // Half a second is 30 frames. The start tile's close animation begins at frame 1, so it is
    // still running at frame 14 when all three tiles are checked together.
    fade->duration = 0.5f;
    tile->m_goTweenHintEffect = n.AddComponent<TweenController>();
    tile->m_goTweenHintEffect->tweenOpenAnim.emplace();
    tile->m_goTweenHintEffect->tweenOpenAnim->tweenScaleList = {pulse};
    tile->m_goTweenHintEffect->tweenCloseAnim.emplace();
    tile->m_goTweenHintEffect->tweenCloseAnim->tweenAlphaList = {fade};
  });
  Build(kQuiz, kAnswer);
  board->PlayGame();
  auto hint = [&](int x, int y) { return board->hints()[static_cast<size_t>(y)][static_cast<size_t>(x)]->m_goTweenHintEffect; };
  const std::vector<IntVec2> road{{0, 0}, {1, 0}, {1, 1}};
  board->ShowHint();
  Step(14);
  ASSERT_EQ(Shown(), road) << "the end tile has just appeared";
  for (IntVec2 p : road) {
    EXPECT_TRUE(hint(p.x, p.y)->IsPlayingCloseAni()) << p.x << "," << p.y;
    EXPECT_FALSE(hint(p.x, p.y)->IsPlayingOpenAni()) << p.x << "," << p.y;
  }
  // The total is now 21 frames, about 0.1 s after the end tile appeared.
  Step(7);
  for (IntVec2 p : road) EXPECT_TRUE(hint(p.x, p.y)->IsPlayingOpenAni()) << p.x << "," << p.y;
  EXPECT_FALSE(hint(0, 3)->IsPlayingOpenAni()) << "a decoy of the answer is never lit";
  // The quiz has a tile at (2,0) but the answer has none, so the hint must follow the answer.
  EXPECT_FALSE(hint(2, 0)->IsPlayingOpenAni());
}

TEST_F(HintSwapTest, SlideStopsTheHintAndANewOneStartsOver) {
  Build(kQuiz, kAnswer);
  board->PlayGame();
  board->ShowHint();
  Step(15);
  ASSERT_EQ(Shown().size(), 3u);
  Tile* t = At(2, 0);
  t->Press(true, {}, {});
  // The tile moves left from (2,0) into the free cell (1,0). Accepting the slide closes the hint
  // at once, before another frame runs.
  t->Press(true, {}, {-60, 0, 0});
  ASSERT_EQ(board->inputTileMoveInfo().size(), 1u);
  EXPECT_FALSE(board->isShowHint());
  EXPECT_FALSE(hintRoot->activeSelf());
  board->ShowHint();
  Step();
  // The three tiles shown earlier must be hidden again, or the new reveal would begin with the
  // whole road visible.
  EXPECT_EQ(Shown(), (std::vector<IntVec2>{{0, 0}}));
  Step(3);
  board->ShowHint();  // a second request restarts from the start tile
  Step();
  EXPECT_EQ(Shown(), (std::vector<IntVec2>{{0, 0}}));
}

TEST_F(HintSwapTest, SwapSelectionIgnoresDragsAndCanCompleteTheRoad) {
  Build({"S> ud .. ..", ".. dl .. ..", ".. E^ .. lr", ".. .. .. .."});
  board->PlayGame();
  board->ShowSwap();
  EXPECT_TRUE(board->isShowSwap());
  At(1, 0)->Press(true, {}, {});
  // The cell to the right, (2,0), is free, so this drag would slide the tile if no swap were being
  // chosen.
  At(1, 0)->Press(true, {}, {60, 0, 0});
  EXPECT_TRUE(board->inputTileMoveInfo().empty()) << "no drags while choosing";
  // Exchanging "dl" at (1,1) with "ud" at (1,0) lets the road turn down at (1,0), pass (1,1) and
  // reach the building at (1,2). The keys change at once, but the trace waits for the slide.
  board->SelectSwapA({1, 1});
  board->SelectSwapB({1, 0});
  EXPECT_EQ(KeyAt(1, 0), 5);
  EXPECT_EQ(KeyAt(1, 1), 1);
  EXPECT_FALSE(board->IsEnableMoveBall()) << "not while the exchange slides";
  const int frames = [&] {
    int n = 0;
    while (!board->IsEnableMoveBall() && n < 60) Step(), ++n;
    return n;
  }();
  // 0.35 s at 60 frames a second is 21 frames.
  EXPECT_NEAR(frames, 21, 2) << "0.35 s";
  EXPECT_EQ(board->moveBallDirection(), (std::vector<Dir>{Dir::Right, Dir::Down, Dir::Down}));
  EXPECT_EQ(sound.played.size(), 0u) << "no sound for a swap";
}

TEST_F(HintSwapTest, DistantSwapAndUndo) {
  Build({"ud lr dr ud", "lr .. ul ud", "ud lr dl ud", "S> lr lr dr"});
  // PlayGame is not called here: unlike a drag, a swap does not depend on the play flag. The two
  // cells need not be neighbours either.
  board->ShowSwap();
  board->SelectSwapA({0, 0});
  board->SelectSwapB({3, 3});
  EXPECT_EQ(KeyAt(0, 0), 6);
  EXPECT_EQ(KeyAt(3, 3), 1);
  EXPECT_TRUE(At(3, 3)->isMoving());
  // One frame more than the 21 of the exchange, after which the tile must rest exactly on its
  // cell's position.
  Step(22);
  EXPECT_FALSE(At(3, 3)->isMoving());
  EXPECT_EQ(At(3, 3)->node()->localPosition, GameValue::GetPos({3, 3}, GameValue::MapInfos[0]));
  board->Undo();
  EXPECT_EQ(KeyAt(0, 0), 1);
  EXPECT_EQ(KeyAt(3, 3), 6);
}

}  // namespace
}  // namespace boardtest
