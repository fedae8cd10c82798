// The map tool's scene headless: its boards show the editor's state, and its buttons run the
// editor's operations.
#include <gtest/gtest.h>

#include "ResourceRootScope.h"
#include "TestSupport.h"
#include "game/Tile.h"
#include "platform/core/Application.h"
#include "platform/ui/UIButton.h"
#include "scenes/MapToolScene.h"

using namespace firelane;

namespace {

class MapToolSceneTest : public testsupport::EngineTest {
 protected:
  ~MapToolSceneTest() override {
    engine.ResetScene();
    engine::Application::SetEditor(false);
  }
  void Click(const std::string& button) {
    engine::Node* n = scene().Find("Button " + button);
    ASSERT_TRUE(n) << button;
    n->GetComponent<engine::UIButton>()->OnClick();
  }
  testsupport::ResourceRootScope roots{{}, FIRELANE_SOURCE_DIR};
};

TEST_F(MapToolSceneTest, ShowsTheLoadedStageOnTheBoardsOfItsSize) {
  BuildMapToolScene(scene(), "Stage_04_10");
  Step(2);
  MapToolEditor* editor = MapToolEditor::Inst();
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->mapType(), GameValue::MapType::Tile6x6);
  auto* view = scene().Find("Content")->GetComponent<MapTool>();
  ASSERT_TRUE(view);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(view->m_goGameWaterPipeQuiz[i]->node()->activeSelf(), i == 2) << i;
  GameWaterPipe* quiz = view->m_goGameWaterPipeQuiz[2];
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const Tile* t = quiz->TileAt({x, y});
      ASSERT_TRUE(t && t->csvTileInfo());
      EXPECT_EQ(t->csvTileInfo()->key(), editor->quiz().At({x, y}).tile->key());
      EXPECT_EQ(t->isStar(), editor->quiz().At({x, y}).star);
    }

  // A slide on the board (as a touch makes it) reaches the editor's quiz.
  EXPECT_TRUE(quiz->isPlaying());
  const auto slides = BoardRules::LegalSlides(quiz->grid());
  ASSERT_FALSE(slides.empty());
  const auto [from, to] = slides.front();
  const int moved = editor->quiz().At(from).tile->key();
  ASSERT_TRUE(quiz->MoveTile(from, to, GameValue::MoveTileMapToolDuration, false, false));
  Step();
  EXPECT_EQ(editor->quiz().At(to).tile->key(), moved);
  EXPECT_EQ(editor->quiz().At(from).tile->key(), CSVTileInfo::TileEmptyKey);
  Step(10);
  EXPECT_EQ(quiz->TileAt(to)->csvTileInfo()->key(), moved) << "the board keeps the slide";

  Click("8x8");
  Step();
  EXPECT_EQ(editor->mapType(), GameValue::MapType::Tile8x8);
  EXPECT_TRUE(view->m_goGameWaterPipeAnswer[4]->node()->activeSelf());
  Click("New");
  EXPECT_EQ(editor->showText(), "[New] 보드를 초기화하였습니다.");
}

}  // namespace
