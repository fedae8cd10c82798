// The board built from its real templates: objects made once, drawn from the art, a generated
// stage solved to the end, and the swap chosen by taps on the overlays.
#include <set>

#include "TestSupport.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "common/Const.h"
#include "game/Ball.h"
#include "game/GameBg.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "effects/EffectParticle.h"
#include "localization/ExLocalization.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Screen.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIRoot.h"
#include "rules/MapInfo.h"
#include "scenes/BoardDevScene.h"
#include "scenes/BoardTemplates.h"

namespace {

using namespace firelane;

// Runs board scenes on a store in memory and a fixed 1080 by 1920 screen, so no saved settings
// leak in and taps land at the same points on every run.
class BoardScenes : public testsupport::EngineTest {
 protected:
  BoardScenes() {
    engine::SettingsStore::SetCurrent(&store);
    engine::Screen::SetSize(1080, 1920);
    // The touch queue is static and outlives a test, so touches left by an earlier one are dropped
    // here.
    engine::UICamera::ClearQueue();
  }
  // The scene is torn down while the store is still current. The pointer is cleared next, because
  // the store is a member and is destroyed right after this body.
  ~BoardScenes() override {
    engine.ResetScene();
    engine::SettingsStore::SetCurrent(nullptr);
  }
  int Errors() const { return static_cast<int>(log.Errors({"AudioClip"}).size()); }
  engine::MemorySettingsStore store;
};

TEST_F(BoardScenes, TemplatesMakeTheirObjectsOnceAndDrawFromTheArt) {
  CSVManager::Inst().Load();
  UseGameAtlasForAnimatedParts();
  GameWaterPipe* board = nullptr;
  {
    // The inner block ends the build scope before Init is called below; board is declared outside
    // it so that the pointer stays usable.
    engine::Scene::BuildScope scope(scene());
    engine::Node* root = scene().CreateNode("UI Root");
    root->AddComponent<engine::UIRoot>();
    board = BuildBoard(scene(), root, 2);
  }
  auto channel = CSVManager::Inst().GetChannelInfo(1);
  board->Init(GameValue::MapInfos[0], channel, CSVManager::Inst().GetStageTileInfo(100), nullptr);
  board->PlayGame();
  Step(3);
  // These counts are taken after the first stage has run and are compared again once a second
  // stage is set up on the same board. If Init made new tiles or effects instead of reusing the
  // old ones, the numbers would grow.
  const size_t tiles = scene().FindComponents<Tile>(true).size();
  const size_t effects = scene().FindComponents<EffectParticle>(true).size();
  EXPECT_EQ(tiles, 32u);
  EXPECT_EQ(scene().FindComponents<Ball>(true).size(), 1u);
  EXPECT_EQ(board->effectAddStar().size(), 3u);
  board->Init(GameValue::MapInfos[0], channel, CSVManager::Inst().GetStageTileInfo(101), nullptr);
  Step(3);
  EXPECT_EQ(scene().FindComponents<Tile>(true).size(), tiles);
  EXPECT_EQ(scene().FindComponents<EffectParticle>(true).size(), effects);
  EXPECT_EQ(Errors(), 0) << (log.lines().empty() ? "" : log.lines().back().text);

  engine::RecordingRenderer rec(1080, 1920);
  engine::UIDrawer::Draw(scene(), rec);
  std::set<std::string> textures;
  for (const auto& d : rec.draws()) {
    // Leaves the bare picture name: a path ending in /Tiles0.png becomes Tiles0. Without a slash,
    // npos + 1 wraps to 0 and the whole name is used; without a dot, substr likewise keeps
    // everything.
    const std::string file = d.textureName.substr(d.textureName.find_last_of('/') + 1);
    textures.insert(file.substr(0, file.find('.')));
  }
  EXPECT_TRUE(textures.count("Tiles0")) << "road pictures of the first theme";
  EXPECT_TRUE(textures.count("Game")) << "markers, truck, firemen";
}

TEST_F(BoardScenes, GeneratedStageIsSolvedToTheEnd) {
  BoardDevOptions o;
  o.boardSize = 5;
  // A fixed seed makes the generated road the same on every run, so the star value expected below
  // can be exact.
  o.seed = 5;
  o.pose = "solve";
  ASSERT_TRUE(BuildBoardDevScene(scene(), o));
  auto* board = scene().FindComponent<GameWaterPipe>();
  auto* bg = scene().FindComponent<GameBg>();
  ASSERT_TRUE(board && bg);
  Step();  // the scene starts play in its first frame
  ASSERT_TRUE(board->isPlaying());
  // Play ends before the truck has arrived, so the loop waits for both. The limit of 3000 frames
  // keeps a board that is never solved from hanging the test; the checks after the loop then fail
  // instead.
  int frames = 0;
  while ((board->isPlaying() || !board->IsEndToMoveBall()) && frames < 3000) Step(), ++frames;

  EXPECT_FALSE(board->isPlaying());
  EXPECT_TRUE(board->IsEndToMoveBall());
  // Seven is binary 111, one bit for each of the three stars.
  EXPECT_EQ(board->starValue(), 7) << "the generated road carries all three stars";
  EXPECT_EQ(board->ball()->m_ani->currentState(), "Ani_firetrucks_water");
  Tile* end = board->TileAt(board->endPos());
  ASSERT_TRUE(end->iconFireBuilding());
  EXPECT_EQ(end->iconFireBuilding()->currentState(), "Ani_fire_building_00_die");
  EXPECT_EQ(bg->ani()[static_cast<size_t>(bg->aniIdx())]->currentState(), "Ani_fire_building_01_die");
  EXPECT_EQ(Errors(), 0) << (log.lines().empty() ? "" : log.lines().back().text);
}

TEST_F(BoardScenes, SwapIsChosenByTapsOnTheOverlays) {
  BoardDevOptions o;
  o.stageNum = 100;
  ASSERT_TRUE(BuildBoardDevScene(scene(), o));
  Step(2);
  auto* board = scene().FindComponent<GameWaterPipe>();
  auto* cam = engine::UICamera::main();
  ASSERT_TRUE(board && cam);
  // Press and release are queued with a frame between them, so the camera handles them as two
  // separate steps of a touch. The world point is converted to screen coordinates first, since
  // that is what touch events carry.
  auto tap = [&](engine::Vec3 world) {
    const engine::Vec2 s = cam->WorldToScreenPoint(world);
    engine::UICamera::QueueEvent({engine::TouchEvent::Phase::Down, 0, s});
    Step();
    engine::UICamera::QueueEvent({engine::TouchEvent::Phase::Up, 0, s});
    Step();
  };
  tap(scene().Find("Swap")->position());
  ASSERT_EQ(board->swapState(), GameWaterPipe::SwapState::SelectA);
  Tile* a = nullptr;
  Tile* b = nullptr;
  // Takes the first tile in board order that may open a swap as a, and as b the next such tile
  // with different tile info, so the two are not of the same kind.
  for (auto& row : board->tiles())
    for (Tile* t : row) {
      if (!a && BoardRules::CanSwapFirst(board->state().At(t->posInMap()))) a = t;
      else if (a && !b && BoardRules::CanSwapFirst(board->state().At(t->posInMap())) && t->csvTileInfo() != a->csvTileInfo()) b = t;
    }
  ASSERT_TRUE(a && b);
  // The cells are noted before the swap, because the checks afterwards ask which tile stands at
  // each old cell.
  const engine::IntVec2 pa = a->posInMap(), pb = b->posInMap();
  tap(a->node()->position());
  EXPECT_EQ(board->swapState(), GameWaterPipe::SwapState::SelectB);
  EXPECT_EQ(board->swapSelectedPos(), pa);
  tap(b->node()->position());
  EXPECT_EQ(board->swapState(), GameWaterPipe::SwapState::None);
  // The comparison is by pointer: the tile objects themselves change places, rather than trading
  // their pictures.
  EXPECT_EQ(board->TileAt(pa), b);
  EXPECT_EQ(board->TileAt(pb), a);
  tap(scene().Find("Undo")->position());
  EXPECT_EQ(board->TileAt(pa), a) << "undo takes the swap back";
}

// Every text of the board scene is keyed: it follows the language and reads as the game's own.
TEST_F(BoardScenes, LabelsAreKeyedAndTheSceneReadsItsSwitches) {
  BoardDevOptions o;
  o.stageNum = 105;
  ASSERT_TRUE(BuildBoardDevScene(scene(), o));
  Step(2);
  ASSERT_TRUE(Const::Inst());
  EXPECT_EQ(Const::Inst()->configPath, "Config/Game");
  EXPECT_FALSE(Const::Inst()->isMapTool);
  EXPECT_EQ(Const::Inst()->CheckFileStageNumMax, 899) << "the value of Config/Game";
  auto* board = scene().FindComponent<GameWaterPipe>();
  // Looks the label up afresh on each call and returns the text it holds at that moment, so a
  // frame has to pass after a change before the new text can be read.
  auto text = [&](const char* node) { return scene().Find(node)->GetComponentInChildren<engine::UILabel>()->text; };
  for (auto language : {ExLocalization::Language::Japanese, ExLocalization::Language::Korean,
                        ExLocalization::Language::English}) {
    ExLocalization* loc = ExLocalization::Instance();
    loc->SetLanguage(language);
    Step();
    // Expected texts come from the same string table in the language just set, so the test needs
    // no copies of the translations.
    auto str = [&](const char* key) { return loc->GetString(key); };
    const std::string name = ExLocalization::LanguageName(language);
    // Stage 105 is place 5 of channel 1, and places are shown counting from 1, hence the 6.
    EXPECT_EQ(text("Title"), Format(str("300"), str("1001"), 6)) << name;
    EXPECT_EQ(text("Progress"), Format(str("530"), 0, 0)) << name;
    EXPECT_EQ(text("Prompt"), str("532")) << name;
    for (auto [button, key] : {std::pair{"Undo", "304"}, {"Hint", "302"}, {"Swap", "303"}, {"Restart", "305"}})
      EXPECT_EQ(text(button), str(key)) << name << " " << button;
  }
  // English comes last in the loop above and is still set here, which is why the prompts below can
  // be compared with literal English texts.
  board->ShowSwap();
  Step();
  EXPECT_EQ(text("Prompt"), "Pick a tile to swap");
  // The first successful pick moves the state on to SelectB, so the condition fails for the tiles
  // that remain and just one is chosen.
  for (auto& row : board->tiles())
    for (Tile* t : row)
      if (board->swapState() == GameWaterPipe::SwapState::SelectA && BoardRules::CanSwapFirst(board->state().At(t->posInMap())))
        board->SelectSwapA(t->posInMap());
  Step();
  EXPECT_EQ(text("Prompt"), "Pick a tile to swap with");
  EXPECT_EQ(Errors(), 0) << (log.lines().empty() ? "" : log.lines().back().text);
}

}  // namespace
