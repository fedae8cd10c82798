// The map tool's scene headless: its boards show the editor's state, and its buttons run the
// editor's operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ResourceRootScope.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "editor/MapToolTileIcon.h"
#include "common/Const.h"
#include "game/Tile.h"
#include "localization/ExLocalization.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "scenes/MapToolScene.h"

using namespace firelane;

namespace {

// Runs the map tool scene without a display, on the project's own resource folders and with
// settings kept in memory. A test builds the scene itself, steps a few frames, then acts through
// Click, Press or a direct call and compares the editor's state with what the view shows. The
// scene is not built in the fixture, because a test may first have to put files or resource roots
// in place. The settings store, the input queue and the editor flag are global, so the destructor
// puts them back for the next test.
class MapToolSceneTest : public testsupport::EngineTest {
 protected:
  MapToolSceneTest() { engine::SettingsStore::SetCurrent(&store); }
  // The scene goes first, while the store is still alive and current. Members are destroyed only
  // after this body, so clearing the current store here leaves no global pointer to a dead object.
  ~MapToolSceneTest() override {
    engine.ResetScene();
    engine::Application::SetEditor(false);
    engine::Input::Reset();
    engine::SettingsStore::SetCurrent(nullptr);
  }
  MapTool* View() { return scene().Find("Content")->GetComponent<MapTool>(); }
  // Key down and key up each get a frame of their own, so code that looks at the input once a
  // frame sees both changes.
  void Press(engine::Key k) {
    engine::Input::QueueKeyDown(k);
    Step();
    engine::Input::QueueKeyUp(k);
    Step();
  }
  testsupport::ResourceRootScope project{{}, testsupport::SourceProject()};
  engine::MemorySettingsStore store;
  // Calls the button's handler directly, with no pointer or hit test, so the operation starts
  // before the next Step. A failed ASSERT leaves only this helper, and the calling test runs on.
  void Click(const std::string& button) {
    engine::Node* n = scene().Find("Button " + button);
    ASSERT_TRUE(n) << button;
    n->GetComponent<engine::UIButton>()->OnClick();
  }
};

TEST_F(MapToolSceneTest, ShowsTheLoadedStageOnTheBoardsOfItsSize) {
  BuildMapToolScene(scene(), "Stage_04_10");
  Step(2);
  // The tests have no sound clips; nothing else may be wrong with the scene.
  for (const auto& l : log.lines())
    if (l.text.find("AudioClip") == std::string::npos) {
      EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
  MapToolEditor* editor = MapToolEditor::Inst();
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->mapType(), GameValue::MapType::Tile6x6);
  auto* view = scene().Find("Content")->GetComponent<MapTool>();
  ASSERT_TRUE(view);
  // The view holds one board per size and just one may be active. Index 2 is 6x6, and index 4,
  // used further down, is 8x8.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(view->m_goGameWaterPipeQuiz[i]->node()->activeSelf(), i == 2) << i;
  GameWaterPipe* quiz = view->m_goGameWaterPipeQuiz[2];
  // Addresses are compared, not contents: two equal copies would pass a comparison by value and
  // then drift apart at the first slide.
  EXPECT_EQ(&quiz->session(), &editor->quizSession()) << "the board shows the editor's own session";
  EXPECT_EQ(&view->m_goGameWaterPipeAnswer[2]->session(), &editor->answerSession());
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const Tile* t = quiz->TileAt({x, y});
      ASSERT_TRUE(t && t->csvTileInfo());
      EXPECT_EQ(t->csvTileInfo()->key(), editor->quiz().At({x, y}).key);
      EXPECT_EQ(t->isStar(), editor->quiz().At({x, y}).isStar());
    }

  // A slide on the board (as a touch makes it) reaches the editor's quiz.
  EXPECT_TRUE(quiz->isPlaying());
  const auto slides = BoardRules::LegalSlides(quiz->state());
  ASSERT_FALSE(slides.empty());
  const auto [from, to] = slides.front();
  // The key is read before the slide, because afterwards the source cell holds the empty tile.
  const int moved = editor->quiz().At(from).key;
  ASSERT_TRUE(quiz->MoveTile(from, to, GameValue::MoveTileMapToolDuration, false, false));
  Step();
  EXPECT_EQ(editor->quiz().At(to).key, moved);
  EXPECT_EQ(editor->quiz().At(from).key, CSVTileInfo::TileEmptyKey);
  // The extra frames give a late refresh the chance to put the old layout back, which the next
  // check would catch.
  Step(10);
  EXPECT_EQ(quiz->TileAt(to)->csvTileInfo()->key(), moved) << "the board keeps the slide";

  Click("8x8");
  Step();
  EXPECT_EQ(editor->mapType(), GameValue::MapType::Tile8x8);
  EXPECT_TRUE(view->m_goGameWaterPipeAnswer[4]->node()->activeSelf());
  Click("New");
  EXPECT_EQ(editor->showText(), "[New] 보드를 초기화하였습니다.");
}

TEST_F(MapToolSceneTest, ReadsItsSwitchesFromItsSettingsFile) {
  const testsupport::TempDir root("maptool-config");
  std::filesystem::create_directories(root / "Config");
  std::ofstream(root / "Config/MapTool.json") << R"({"isMapTool": true, "CheckFileStageNumMin": 201, "CheckFileStageNumMax": 205})";
  auto roots = engine::ResourceRoots::roots();
  // The temporary folder goes to the front so that its Config is found first, while the other
  // roots still supply the rest of the scene's files.
  roots.insert(roots.begin(), root.str());
  // Declared after the folder, so the roots are restored before the folder itself is removed.
  const testsupport::ResourceRootScope scope(roots);
  BuildMapToolScene(scene());
  Step(2);
  ASSERT_TRUE(Const::Inst());
  EXPECT_TRUE(Const::Inst()->isMapTool);
  EXPECT_EQ(MapToolEditor::Inst()->CheckFileStageNumMin, 201);
  EXPECT_EQ(MapToolEditor::Inst()->CheckFileStageNumMax, 205);
}

// The file name is a real text field: its keyed caption is the placeholder in the current
// language, its value is the editor's file name, and while it has the focus keys type.
TEST_F(MapToolSceneTest, TheFileNameFieldTypesAndShowsAKeyedPlaceholder) {
  BuildMapToolScene(scene());
  Step(2);
  MapTool* view = View();
  MapToolEditor* editor = MapToolEditor::Inst();
  engine::UIInput* field = view->m_goInputFileName;
  ASSERT_TRUE(field && field->label);
  EXPECT_EQ(field->value(), "Stage_01_01") << "the editor's name is in the field";
  EXPECT_EQ(view->m_goInputFileNameText->text, "Stage_01_01");

  // English comes last on purpose: it stays set for the check of the emptied field below.
  for (auto [language, placeholder] : {std::pair{ExLocalization::Language::Korean, "파일 이름 입력"},
                                       std::pair{ExLocalization::Language::Japanese, "ファイル名を入力"},
                                       std::pair{ExLocalization::Language::English, "Enter a file name"}}) {
    ExLocalization::Instance()->SetLanguage(language);
    EXPECT_EQ(field->defaultText, placeholder);
    EXPECT_EQ(field->label->text, "Stage_01_01") << "a value is never replaced by the placeholder";
  }
  field->SetValue("");
  EXPECT_EQ(field->label->text, "Enter a file name");

  // Puts tile 2 into the selected answer cell, so a Delete that leaked through to the boards would
  // show as a changed key.
  editor->SelectTile(CSVManager::Inst().GetTileInfo(2));
  field->SetValue("Stage_01_0");
  field->SetSelected(true);
  Step();
  for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D, engine::Key::Up,
                        engine::Key::Down, engine::Key::Left, engine::Key::Right, engine::Key::Delete})
    Press(k);
  // Backspace turns "Stage_01_0" into "Stage_01_", and the queued text then makes it "Stage_01_9".
  // Characters arrive through QueueText, which is why the letter keys above add nothing to the
  // name.
  Press(engine::Key::Backspace);
  engine::Input::QueueText("9");
  Step();
  EXPECT_EQ(editor->fileName, "Stage_01_9");
  EXPECT_EQ(view->m_goInputFileNameText->text, "Stage_01_9");
  EXPECT_EQ(editor->selection(), (engine::IntVec2{0, 0}));
  EXPECT_EQ(editor->answer().At({0, 0}).key, 2) << "no key reached the boards";

  // Submitting keeps the name; a name the editor picks goes back into the field.
  Press(engine::Key::Return);
  EXPECT_FALSE(field->isSelected());
  EXPECT_EQ(store.GetString(MapToolEditor::SavedFileNameKey), "Stage_01_9");
  // The stage number is counted, not the text: after 9 comes 10, although the typed name had no
  // leading zero.
  Click("Next");
  Step();
  EXPECT_EQ(field->value(), "Stage_01_10");
  EXPECT_EQ(view->m_goInputFileNameText->text, "Stage_01_10");
  Press(engine::Key::D);
  EXPECT_EQ(editor->selection(), (engine::IntVec2{1, 0})) << "without the focus keys move the selection again";
}

// A random slide moves the Quiz board's tile object over 0.1 s, as a player's slide does.
TEST_F(MapToolSceneTest, AShuffleSlidesTheTileIntoTheEmptyCell) {
  BuildMapToolScene(scene(), "Stage_01_01");
  Step(2);
  GameWaterPipe* quiz = View()->m_goGameWaterPipeQuiz[0];
  // A fixed seed makes the shuffle pick the same slide on every run.
  engine::Random::InitState(3);
  Click("Shuffle 1");
  const auto moves = MapToolEditor::Inst()->quizSession().moves();
  ASSERT_EQ(moves.size(), 1u) << "the random slide is recorded";
  const auto [from, to] = moves.back();
  // The board already finds the tile at its target cell, while its node is still travelling there.
  Tile* moved = quiz->TileAt(to);
  ASSERT_TRUE(moved);
  const auto csv = moved->csvTileInfo();
  const engine::Vec3 start = GameValue::GetPos(from, quiz->mapInfo());
  const engine::Vec3 end = GameValue::GetPos(to, quiz->mapInfo());
  EXPECT_TRUE(moved->isMoving());
  // The step counts depend on the slide's duration: 3 frames must fall short of it and 8 must
  // cover it.
  Step(3);
  const engine::Vec3 mid = moved->node()->localPosition;
  EXPECT_GT(std::abs(mid.x - start.x) + std::abs(mid.y - start.y), 1.f) << "under way";
  EXPECT_GT(std::abs(mid.x - end.x) + std::abs(mid.y - end.y), 1.f) << "not there yet";
  Step(5);
  EXPECT_FALSE(moved->isMoving());
  EXPECT_EQ(moved->node()->localPosition, end);
  EXPECT_EQ(quiz->TileAt(to), moved);
  EXPECT_EQ(moved->csvTileInfo(), csv) << "the tile travelled; it was not rebuilt in place";
  EXPECT_EQ(MapToolEditor::Inst()->quiz().At(to).key, csv->key());
  EXPECT_TRUE(quiz->TileAt(from)->isEmpty());
}

TEST_F(MapToolSceneTest, PaletteIconsShowTheirTileAndPutItIntoTheSelection) {
  BuildMapToolScene(scene());
  Step(2);
  MapTool* view = View();
  EXPECT_EQ(view->tileIcons().size(), CSVManager::Inst().tileInfo().size());
  for (MapToolTileIcon* icon : view->tileIcons()) {
    const auto& csv = icon->csv();
    // Start and End are tested first, so they go to panel 0 even if they are also hold tiles.
    // Other hold tiles go to panel 2 and the rest to panel 1.
    const size_t panel = csv->type() == GameValue::TileType::Start || csv->type() == GameValue::TileType::End ? 0
                         : csv->isHold()                                                                     ? 2
                                                                                                             : 1;
    EXPECT_EQ(icon->node()->parent(), view->m_parentTileIcon[panel]) << csv->key();
    EXPECT_EQ(icon->m_goIcon->node()->activeSelf(), csv->type() != GameValue::TileType::Empty) << csv->key();
    if (csv->type() == GameValue::TileType::Start) {
      EXPECT_TRUE(icon->m_goStart->activeSelf());
      EXPECT_FALSE(icon->m_goEnd->activeSelf());
      EXPECT_EQ(icon->m_goStart->localEulerAngles.z,
                GameValue::DirectionRotation[static_cast<size_t>(csv->inDirection())]) << csv->key();
    }
  }
  view->LoadTileList();
  EXPECT_EQ(view->tileIcons().size(), CSVManager::Inst().tileInfo().size()) << "built once";

  MapToolEditor* editor = MapToolEditor::Inst();
  // The selection runs across both boards. From (0, 0) it moves to column 5, and as the 4x4 answer
  // board takes columns 0 to 3, that is quiz column 5 - 4 = 1.
  editor->MoveSelection({5, 1});
  auto click = [&](int key) {
    engine::Node* n = scene().Find("TileIcon_" + std::to_string(key));
    ASSERT_TRUE(n);
    n->GetComponent<engine::UIButton>()->OnClick();
  };
  click(21);
  EXPECT_EQ(editor->quiz().At({1, 1}).key, 21);
  click(CSVTileInfo::TileEmptyKey);
  EXPECT_EQ(editor->quiz().At({1, 1}).key, CSVTileInfo::TileEmptyKey);
}

}  // namespace
