#include "scenes/MapToolScene.h"

#include "common/Format.h"
#include "game/Const.h"
#include "game/Tile.h"
#include "game/TileInputTouch.h"
#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

using namespace engine;

namespace firelane {
namespace {

MapToolManager* s_manager = nullptr;
const Vec3 AnswerOrigin{-1330, 700, 0};
const Vec3 QuizOrigin{-170, 700, 0};

UISprite* Sprite(Node* parent, const std::string& atlas, const std::string& name, int w, int h, Vec3 pos, int depth) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  auto* s = n->AddComponent<UISprite>();
  s->atlas = UIAtlas::Get(atlas);
  s->spriteName = name;
  s->SetDimensions(w, h);
  s->depth = depth;
  return s;
}

UILabel* Label(Node* parent, const std::string& text, int size, Vec3 pos, Pivot pivot = Pivot::Left) {
  Node* n = parent->AddChild("Label");
  n->localPosition = pos;
  auto* l = n->AddComponent<UILabel>();
  l->text = text;
  l->fontSize = size;
  l->language = TextLanguage::Korean;
  l->pivot = pivot;
  l->depth = 20;
  l->overflow = UILabel::Overflow::ResizeFreely;
  return l;
}

void Button(Node* parent, const std::string& text, Vec3 pos, std::function<void()> onClick, int width = 300) {
  UISprite* s = Sprite(parent, "UI", "ui_button", width, 96, pos, 10);
  s->type = UISprite::Type::Sliced;
  s->node()->SetName("Button " + text);
  s->node()->AddComponent<UICollider>()->size = {static_cast<float>(width), 96};
  s->node()->AddComponent<UIButton>()->onClick.push_back(std::move(onClick));
  UILabel* l = Label(s->node(), text, 34, {0, 4, 0}, Pivot::Center);
  l->language = TextLanguage::English;
}

Template TileTemplate() {
  return Template("Tile", [](Node& n) {
    auto* tile = n.AddComponent<Tile>();
    tile->m_content = n.AddChild("Content");
    tile->m_goMapToolBg = Sprite(tile->m_content, "Tiles0", "tile00_editor_bg", 268, 268, {}, 1)->node();
    tile->m_goIcon = Sprite(tile->m_content, "Tiles0", "tile00_empty", 262, 262, {}, 2);
    tile->m_goStart = Sprite(tile->m_content, "Game", "marker_start", 120, 120, {}, 3)->node();
    tile->m_goEnd = Sprite(tile->m_content, "Game", "marker_end", 120, 120, {}, 3)->node();
    tile->m_goIconStar = Sprite(tile->m_content, "Game", "icon_star", 110, 110, {}, 4)->node();
    // Tiles can be slid by touch while editing, as in play.
    tile->m_goCollider = n.AddComponent<UICollider>();
    tile->m_goCollider->size = {268, 268};
    n.AddComponent<TileInputTouch>();
  });
}

GameWaterPipe* Board(Node* parent, const std::string& name, Vec3 origin) {
  Node* n = parent->AddChild(name);
  n->localPosition = origin;
  auto* pipe = n->AddComponent<GameWaterPipe>();
  pipe->m_templateTile = TileTemplate();
  return pipe;
}

}  // namespace

void MapTool::Sync(GameWaterPipe* pipe, EditorBoard& board, size_t& booked) {
  // Slides made by touch on the board first reach the editor's state.
  const auto& moves = pipe->inputTileMoveInfo();
  if (moves.size() < booked) booked = 0;
  for (; booked < moves.size(); ++booked)
    if (board.OnBoard(moves[booked].from) && board.OnBoard(moves[booked].to))
      std::swap(board.At(moves[booked].from), board.At(moves[booked].to));
  for (int y = 0; y < board.size(); ++y)
    for (int x = 0; x < board.size(); ++x) {
      Tile* t = pipe->TileAt({x, y});
      const EditorCell& c = board.At({x, y});
      if (!t || !c.tile) continue;
      if (!t->csvTileInfo() || t->csvTileInfo()->key() != c.tile->key()) pipe->SetTile({x, y}, c.tile);
      if (t->isStar() != c.star) t->InitStar(c.star ? 1 : 0);
    }
}

void MapTool::LateUpdate() {
  if (!m_editor || m_editor->mapType() == GameValue::MapType::None) return;
  if (!m_isInit) {
    for (size_t i = 0; i < m_goGameWaterPipeAnswer.size(); ++i) {
      m_goGameWaterPipeAnswer[i]->PlayGame();
      m_goGameWaterPipeQuiz[i]->PlayGame();
    }
    m_isInit = true;
  }
  const auto type = m_editor->mapType();
  const auto idx = static_cast<size_t>(type);
  const MapInfo& info = GameValue::MapInfos[idx];
  if (type != m_shownType) {
    for (size_t i = 0; i < m_goGameWaterPipeAnswer.size(); ++i) {
      m_goGameWaterPipeAnswer[i]->node()->SetActive(i == idx);
      m_goGameWaterPipeQuiz[i]->node()->SetActive(i == idx);
    }
    auto channel = CSVManager::Inst().GetChannelInfo(1);
    m_goGameWaterPipeAnswer[idx]->Init(info, channel, nullptr, nullptr);
    m_goGameWaterPipeQuiz[idx]->Init(info, channel, nullptr, nullptr);
    m_shownType = type;
    m_bookedAnswer = m_bookedQuiz = 0;
  }
  Sync(m_goGameWaterPipeAnswer[idx], m_editor->answer(), m_bookedAnswer);
  Sync(m_goGameWaterPipeQuiz[idx], m_editor->quiz(), m_bookedQuiz);
  if (m_goSelectedTileInMap) {
    const IntVec2 sel = m_editor->selection();
    const int n = m_editor->size();
    const Vec3 origin = sel.x < n ? AnswerOrigin : QuizOrigin;
    m_goSelectedTileInMap->localPosition = origin + GameValue::GetPos(m_editor->currSelectPos(), info);
    m_goSelectedTileInMap->localScale = {info.scale, info.scale, 1};
  }
  if (m_goInputFileNameText)
    m_goInputFileNameText->text = m_editor->fileName + (m_editor->fileNameHasFocus ? "_" : "");
  if (m_goShowText) m_goShowText->text = m_editor->showText();
}

MapToolManager* MapToolManager::Inst() { return s_manager; }
void MapToolManager::Awake() { s_manager = this; }
void MapToolManager::OnDestroy() {
  if (s_manager == this) s_manager = nullptr;
}
void MapToolManager::Init() {
  CSVManager::Inst().Load();
  if (!m_editor) return;
  m_editor->Init();
  if (!m_initialFile.empty()) {
    m_editor->fileName = m_initialFile;
    m_editor->OnClickedFileLoad();
  }
}

Node* BuildMapToolScene(Scene& scene, const std::string& initialFile) {
  Scene::BuildScope scope(scene);
  Application::SetEditor(true);
  Node* dev = scene.CreateNode("Const");
  auto* constants = dev->AddComponent<Const>();
  constants->isMapTool = true;
  constants->CheckFileStageNumMin = GameValue::InitStageNum;
  constants->CheckFileStageNumMax = 899;
  Node* rootNode = scene.CreateNode("UI Root");
  rootNode->AddComponent<UIRoot>();
  // Touches map to the window's current size.
  struct CameraFollow : Component {
    UICamera* camera = nullptr;
    void Update() override {
      camera->screenSize = {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
      camera->virtualHeight = static_cast<float>(UIRoot::DesignHeight);
    }
  };
  rootNode->AddComponent<CameraFollow>()->camera = rootNode->AddComponent<UICamera>();
  Node* content = rootNode->AddChild("Content");
  content->AddComponent<UIPanel>();

  auto* editor = content->AddComponent<MapToolEditor>();
  auto* view = content->AddComponent<MapTool>();
  view->m_editor = editor;
  for (int i = 0; i < 5; ++i) {
    view->m_goGameWaterPipeAnswer[static_cast<size_t>(i)] = Board(content, Format("Answer{0}", i), AnswerOrigin);
    view->m_goGameWaterPipeQuiz[static_cast<size_t>(i)] = Board(content, Format("Quiz{0}", i), QuizOrigin);
  }
  UISprite* marker = Sprite(content, "Game", "hint_highlight", 268, 268, AnswerOrigin, 30);
  view->m_goSelectedTileInMap = marker->node();

  Label(content, "Answer", 44, AnswerOrigin + Vec3{-130, 190, 0});
  Label(content, "Quiz", 44, QuizOrigin + Vec3{-130, 190, 0});
  view->m_goShowText = Label(content, "", 40, {-1460, -440, 0});
  view->m_goInputFileNameText = Label(content, "", 48, {-1460, -560, 0});

  // The palette: start and end tiles, road tiles with the empty tile, hold road tiles.
  auto* mgr = content->AddComponent<MapToolManager>();
  mgr->m_editor = editor;
  mgr->m_initialFile = initialFile;
  struct Palette : Component {
    MapToolEditor* editor = nullptr;
    Node* parent = nullptr;
    bool built = false;
    void Update() override {
      if (built || editor->palette()[0].empty()) return;
      built = true;
      const char* titles[3] = {"Start / End", "Road", "Hold"};
      for (size_t panel = 0; panel < 3; ++panel) {
        const float top = 640.f - static_cast<float>(panel) * 420.f;
        Label(parent, titles[panel], 36, {900, top + 110, 0});
        const auto& list = editor->palette()[panel];
        for (size_t i = 0; i < list.size(); ++i) {
          auto tile = list[i];
          const Vec3 pos{960.f + static_cast<float>(i % 4) * 150.f, top - static_cast<float>(i / 4) * 150.f, 0};
          UISprite* bg = Sprite(parent, "Tiles0", "tile00_editor_bg", 136, 136, pos, 10);
          bg->node()->AddComponent<UICollider>()->size = {136, 136};
          bg->node()->AddComponent<UIButton>()->onClick.push_back([e = editor, tile] { e->SelectTile(tile); });
          if (tile->type() == GameValue::TileType::Empty) continue;  // the empty tile's icon has no picture
          Sprite(bg->node(), "Tiles0", Format(tile->spriteName(), 0), 130, 130, {}, 11);
          const char* marker = tile->type() == GameValue::TileType::Start ? "marker_start"
                               : tile->type() == GameValue::TileType::End ? "marker_end"
                                                                          : nullptr;
          if (marker) {
            UISprite* m = Sprite(bg->node(), "Game", marker, 64, 64, {}, 12);
            m->node()->localEulerAngles = {0, 0, GameValue::DirectionRotation[static_cast<size_t>(tile->inDirection())]};
          }
        }
      }
    }
  };
  auto* palette = content->AddComponent<Palette>();
  palette->editor = editor;
  palette->parent = content;

  const char* sizes[5] = {"4x4", "5x5", "6x6", "7x7", "8x8"};
  for (int i = 0; i < 5; ++i)
    Button(content, sizes[i], {-1330.f + static_cast<float>(i) * 230.f, -680, 0},
           [editor, i] { editor->SetMapType(static_cast<GameValue::MapType>(i)); }, 210);
  struct Op {
    const char* text;
    std::function<void()> run;
  };
  const std::vector<Op> ops{
      {"Star", [editor] { editor->OnClickedSetStar(); }},
      {"Copy to Quiz", [editor] { editor->OnClickedCopyToQuiz(); }},
      {"Shuffle 1", [editor] { editor->OnClickedShuffle01(); }},
      {"Shuffle", [editor] { editor->OnClickedShuffleMany(); }},
      {"Name", [editor] {
         // Leaving the field submits the name, as the input field's saved value.
         if (editor->fileNameHasFocus) editor->OnClickedInputSummit();
         editor->fileNameHasFocus = !editor->fileNameHasFocus;
       }},
      {"New", [editor] { editor->OnClickedFileNew(); }},
      {"Load", [editor] { editor->OnClickedFileLoad(); }},
      {"Save", [editor] { editor->OnClickedFileSave(); }},
      {"Next", [editor] { editor->OnClickedFileNameNext(); }},
      {"Check All", [editor] { editor->OnClickedCheckFileAll(); }},
  };
  for (size_t i = 0; i < ops.size(); ++i)
    Button(content, ops[i].text,
           {-1310.f + static_cast<float>(i % 5) * 330.f, -800.f - static_cast<float>(i / 5) * 110.f, 0}, ops[i].run);
  return rootNode;
}

}  // namespace firelane
