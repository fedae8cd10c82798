/*
 * Assembles a playable board scene in two stages: it first settles which stage to show, then
 * creates the nodes. The stage comes from the generator when boardSize is 4 to 8 and from the
 * tables otherwise; both ways end in the same StageLayout plus a list of slides. Every refusal
 * comes before the first node is created, so a false result leaves the scene's nodes as they were.
 * Scenery, board, buttons and labels then hang under one UI root, and the BoardDevDriver on that
 * root receives the pointers and handles the clicks.
 */
#include "scenes/BoardDevScene.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "audio/SoundManager.h"
#include "audio/SoundManagerSink.h"
#include "common/Format.h"
#include "data/CSVManager.h"
#include "levels/StageGenerator.h"
#include "game/Ball.h"
#include "game/BoardSound.h"
#include "common/Const.h"
#include "game/GameBg.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "localization/ExLocalization.h"
#include "localization/ExLocalize.h"
#include "localization/ILocalize.h"
#include "localization/LabelLocalize.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "rules/MapInfo.h"
#include "scenes/BoardTemplates.h"
#include "screens/BoardDevDriver.h"
#include "widgets/CameraSync.h"

using namespace engine;

namespace firelane {
namespace {




// A text on a plate showing a string key's text in the current language.
UILabel* KeyedPlateLabel(Node* parent, const std::string& name, const std::string& key, Vec3 pos, int size) {
  // Plate depth 3 puts the text at 4, above the button pictures (1) and button texts (2) of the
  // same panel.
  UILabel* l = BuildPlateLabel(parent, name, pos, size, 3);
  l->node()->AddComponent<ExLocalize>()->m_key = key;
  return l;
}

// The collider has the picture's 230x120 size, so the whole button takes the press. Callers that
// place buttons in a row 260 apart leave a gap of 30 between them. The returned button gives
// access to the node, for example to hide it.
UIButton* Button(Node* parent, const std::string& name, const std::string& key, Vec3 pos, std::function<void()> onClick) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  auto* s = n->AddComponent<UISprite>();
  s->atlas = UIAtlas::Get("UI");
  s->spriteName = "btn_primary";
  s->type = UISprite::Type::Sliced;
  s->SetDimensions(230, 120);
  s->depth = 1;
  n->AddComponent<UICollider>()->size = {230, 120};
  auto* b = n->AddComponent<UIButton>();
  b->onClick.push_back(std::move(onClick));
  Node* ln = n->AddChild("Label");
  auto* l = ln->AddComponent<UILabel>();
  l->fontSize = 44;
  l->depth = 2;
  l->overflow = UILabel::Overflow::ResizeFreely;
  ln->AddComponent<ExLocalize>()->m_key = key;
  return b;
}

}  // namespace

bool BuildBoardDevScene(Scene& scene, const BoardDevOptions& o) {
  // Static because BoardSound is handed its address, which has to stay valid after this function
  // returns.
  static SoundManagerSink soundSink;
  BoardSound::SetSink(&soundSink);
  UseGameAtlasForAnimatedParts();
  CSVManager& tables = CSVManager::Inst();
  tables.Load();

  std::shared_ptr<const StageLayout> layout;
  std::vector<std::pair<IntVec2, IntVec2>> solution;
  int channelNum = GameValue::GetChannelNum(o.stageNum);
  if (o.boardSize >= 4 && o.boardSize <= 8) {
    std::vector<std::shared_ptr<const CSVTileInfo>> entries;
    for (const auto& [key, tile] : tables.tileInfo()) entries.push_back(tile);
    const TileCatalogue catalogue(std::move(entries));
    const auto made = StageGenerator(catalogue).Generate(StageGenerator::Quick(o.boardSize), o.seed, 40);
    if (!made) {
      std::fprintf(stderr, "firelane: could not make a %dx%d stage\n", o.boardSize, o.boardSize);
      return false;
    }
    // Answer and quiz go back into the table layout form, so everything below treats a generated
    // stage like one from the tables.
    layout = std::make_shared<const StageLayout>(WriteStageBoards(made->answer, made->quiz));
    solution = made->solve.threeStarSlides;
    // A generated stage may come with stageNum 0, and 0 / 100 gives channel 0; the maximum raises
    // that to channel 1.
    channelNum = std::max(1, channelNum);
  } else {
    layout = tables.GetStageTileInfo(o.stageNum);
    if (!layout) {
      std::fprintf(stderr, "firelane: no stage %d in the tables\n", o.stageNum);
      return false;
    }
    // Two legal slides that keep the road open stand in for a player's first moves.
    BoardState answer, quiz;
    std::string error;
    // A layout that cannot be read, or a quiz without a legal slide, leaves the solution empty;
    // the scene is still built.
    if (ReadStageBoards(*layout, [&](int key) { return tables.GetTileInfo(key); }, answer, quiz, error)) {
      auto moves = BoardRules::LegalSlides(quiz);
      if (!moves.empty()) solution.push_back(moves.front());
    }
  }
  // The row count stands for both width and height, so only square boards get through. A size
  // without a MapType ends here.
  const auto mapType = GameValue::GetMapType(static_cast<int>(layout->size()), static_cast<int>(layout->size()));
  if (mapType == GameValue::MapType::None) return false;
  auto channel = tables.GetChannelInfo(channelNum);
  if (!channel) {
    // Without a channel record a blank one carrying just the number is used, so the driver still
    // gets a channel object.
    auto c = std::make_shared<CSVChannelInfo>();
    c->setKey(channelNum);
    channel = c;
  }

  Scene::BuildScope scope(scene);
  scene.CreateNode("Const")->AddComponent<Const>()->configPath = "Config/Game";
  scene.CreateNode("ExLocalization")->AddComponent<ExLocalization>();
  Node* rootNode = scene.CreateNode("UI Root");
  auto* uiRoot = rootNode->AddComponent<UIRoot>();
  auto* camera = rootNode->AddComponent<UICamera>();
  auto* sync = rootNode->AddComponent<CameraSync>();
  sync->camera = camera;
  sync->root = uiRoot;

  Node* audio = rootNode->AddChild("Audio");
  auto* sound = audio->AddComponent<SoundManager>();
  sound->m_parentAudio = audio;
  sound->m_audioSfxCount = 6;
  sound->m_templateAudio = Template("AudioSource", [](Node& n) { n.AddComponent<AudioSource>(); });

  GameBg* bg = BuildScenery(scene, rootNode, 0);
  // The board keeps its place and shrinks to fit a narrow window; title and buttons keep
  // their edges, so the layout follows a resize.
  Node* boardFrame = scene.CreateNode("BoardFrame", rootNode);
  auto* boardAnchor = AnchorToBoardPlace(boardFrame, 60);
  boardAnchor->fitWidth = 1080;  // the backing (24 px wider than the tiles) still reaches both edges
  // Panel depth 2 lies between the scenery at 0 and the buttons at 10, which leaves room for the
  // panels the board stacks above its own.
  GameWaterPipe* board = BuildBoard(scene, boardFrame, 2);
  const MapInfo& map = GameValue::MapInfos[static_cast<size_t>(mapType)];
  // Cell (0,0) sits at the board's origin, so the origin moves left and up by half the distance
  // between the first and last cell centres. Four cells 268 apart would give 3 * 268 / 2 = 402.
  // One value serves both axes, which relies on square boards with square cells.
  const float half = static_cast<float>((map.countX - 1) * map.width) / 2.f;
  board->node()->localPosition = {-half, half, 0};
  FitBoardBacking(*board, map.countX, map.countY, map.width, map.height);

  Node* ui = scene.CreateNode("Buttons", rootNode);
  ui->AddComponent<UIPanel>()->depth = 10;
  auto* bottom = ui->AddComponent<UIAnchor>();
  bottom->side = UIAnchor::Side::Bottom;
  // Children sit above the bottom edge as in the 1920 design (y -740 there is 220 here).
  bottom->fitWidth = 1080;
  // The driver sits on the root node that the buttons hang under, so the raw pointer captured by
  // their callbacks belongs to the same tree.
  auto* driver = rootNode->AddComponent<BoardDevDriver>();
  driver->board = board;
  driver->bg = bg;
  driver->map = map;
  driver->channel = channel;
  driver->layout = layout;
  driver->solution = solution;
  driver->pose = o.pose;
  Button(ui, "Undo", "304", {-390, 220, 0}, [driver] { driver->OnClickedUndo(); });
  Button(ui, "Hint", "302", {-130, 220, 0}, [driver] { driver->OnClickedHint(); });
  Button(ui, "Swap", "303", {130, 220, 0}, [driver] { driver->OnClickedSwap(); });
  Button(ui, "Restart", "305", {390, 220, 0}, [driver] { driver->Restart(); });
  // Next is offered only for a table stage, when the caller can open another one and the tables
  // return a number above 0. Otherwise the driver's nextButton is not set here.
  if (o.onNextStage && o.boardSize == 0) {
    driver->onNextStage = o.onNextStage;
    driver->nextStageNum = tables.GetNextStageNum(o.stageNum);
    if (driver->nextStageNum > 0) {
      // Same x as Restart and 150 higher, which leaves 30 between the two buttons. It starts
      // hidden, and the driver keeps the node to show it later.
      driver->nextButton = Button(ui, "Next", "446", {390, 370, 0}, [driver] { driver->OnClickedNext(); })->node();
      driver->nextButton->SetActive(false);
    }
  }
  driver->progress = KeyedPlateLabel(ui, "Progress", "530", {0, 436, 0}, 40);
  driver->prompt = KeyedPlateLabel(ui, "Prompt", "532", {0, 360, 0}, 40);
  Node* top = scene.CreateNode("Top", rootNode);
  top->AddComponent<UIPanel>()->depth = 10;
  auto* topAnchor = top->AddComponent<UIAnchor>();
  topAnchor->side = UIAnchor::Side::Top;
  topAnchor->fitWidth = 1080;
  driver->title = KeyedPlateLabel(top, "Title", o.boardSize ? "531" : "300", {0, -260, 0}, 52);
  driver->title->effectStyle = UILabel::Effect::Outline8;
  // The generated stage's title takes the size and the seed, which together tell which board this
  // is. For a table stage the driver receives the stage number instead.
  if (o.boardSize) SetParam(*driver->title, o.boardSize, static_cast<int>(o.seed));
  else driver->stageNum = o.stageNum;
  return true;
}

}  // namespace firelane
