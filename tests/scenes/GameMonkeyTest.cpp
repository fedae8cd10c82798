// Random touches, drags and back-key presses over the whole game, with the game's rules checked
// after every event; and the rules themselves catch what they are meant to.
#include "GameSceneFixture.h"

#include "app/GameInvariants.h"
#include "app/Monkey.h"
#include "game/Tile.h"
#include "platform/core/Application.h"

namespace gametest {
namespace {

TEST_F(GameSceneTest, RandomInputBreaksNoRuleOfTheGame) {
  Start();
  Monkey monkey(3000, 7);
  GameInvariants rules;
  std::vector<std::string> broken;
  monkey.afterEvent = [&] {
    if (auto why = rules.Check()) broken.push_back(*why);
  };
  monkey.Attach(engine);
  for (int frame = 0; frame < 200000 && !monkey.finished(); ++frame) {
    Step();
    // A player who quits starts the game again, from the same data folder.
    if (engine::Application::quitRequested()) {
      monkey.Detach();
      engine::Application::ResetQuit();
      Restart();
      monkey.Attach(engine);
    }
  }
  monkey.Detach();
  EXPECT_TRUE(monkey.finished());
  EXPECT_EQ(rules.checks(), 3000);
  EXPECT_GT(rules.boardChecks(), 0) << "the monkey reached a board";
  EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_F(GameSceneTest, TheRulesSeeAMovedFiremanAChangedBoardAndAHalfOpenPopup) {
  Start();
  EnterStage(100);
  GameInvariants rules;
  EXPECT_FALSE(rules.Check()) << "the stage's start is taken as the rule";
  WaitForPlay();
  EXPECT_FALSE(rules.Check());
  GameWaterPipe* board = game()->gameWaterPipe();
  Tile* withStar = nullptr;
  Tile* without = nullptr;
  for (const auto& row : board->tiles())
    for (Tile* t : row) (t->isStar() ? withStar : without) = t;
  ASSERT_TRUE(withStar && without);
  const int star = withStar->starIcon();
  without->InitStar(star);
  withStar->InitStar(0);
  auto why = rules.Check();
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("left his tile"), std::string::npos) << *why;
  withStar->InitStar(star);
  without->InitStar(0);
  EXPECT_FALSE(rules.Check());

  Popup* pause = popups()->popupList().at(static_cast<size_t>(PopupType::GamePause));
  pause->node()->SetActive(true);  // shown without being opened
  why = rules.Check();
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("half-open"), std::string::npos) << *why;
  pause->node()->SetActive(false);

  SolveByDrags(100);
  WaitForResult();
  ASSERT_EQ(board->starValue(), 7);
  EXPECT_FALSE(rules.Check()) << "the truck picked the firemen up";
  user()->Reset();  // progress forgotten in memory: it went back
  why = rules.Check();
  ASSERT_TRUE(why);
  EXPECT_NE(why->find("dropped"), std::string::npos) << *why;
}

}  // namespace
}  // namespace gametest
