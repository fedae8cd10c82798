/*
 * Builds the map editor's node tree in code and wires its controls. The small helpers make
 * sprites, labels, buttons and boards, and BuildMapToolScene places them and joins three
 * components on one content node: the editor, the view that holds the boards and palette, and the
 * manager that holds both. Clicks on the size and operation buttons go straight to the editor,
 * while the file name field feeds both editor and view. Tiles and palette icons are handed over as
 * templates, so the boards and palette grids leave here empty.
 */
#include "scenes/MapToolScene.h"

#include "common/Format.h"
#include "editor/MapToolTileIcon.h"
#include "common/Const.h"
#include "game/Tile.h"
#include "game/TileInputTouch.h"
#include "localization/ExLocalization.h"
#include "localization/ExLocalize.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Application.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "rules/MapInfo.h"
#include "widgets/CameraSync.h"

using namespace engine;

namespace firelane {
namespace {

// The five boards of a side are all placed at their side's one origin, so they overlap unless the
// others are hidden. The two origins are 1160 apart, a little more than four 268-wide tiles
// (1072).
const Vec3 AnswerOrigin{-1330, 700, 0};
const Vec3 QuizOrigin{-170, 700, 0};
// The pitch of the palette grids: the 136-wide icon backing leaves a gap of 14.
constexpr float IconCell = 150;

// The node is named after its sprite, so a caller that needs a telling name must rename it
// afterwards, as Button does.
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

// With the default Left pivot, pos is the text's left edge and the label grows to the right. Depth
// 20 puts it over the button faces and boxes at 10.
UILabel* Label(Node* parent, const std::string& text, int size, Vec3 pos, Pivot pivot = Pivot::Left) {
  Node* n = parent->AddChild("Label");
  n->localPosition = pos;
  auto* l = n->AddComponent<UILabel>();
  l->text = text;
  l->fontSize = size;
  l->pivot = pivot;
  l->depth = 20;
  l->overflow = UILabel::Overflow::ResizeFreely;
  return l;
}

// A label showing a string key's text in the current language.
UILabel* KeyedLabel(Node* parent, const std::string& key, int size, Vec3 pos, Pivot pivot = Pivot::Left) {
  // The text starts empty because the ExLocalize beside the label supplies it from the key.
  UILabel* l = Label(parent, "", size, pos, pivot);
  l->node()->AddComponent<ExLocalize>()->m_key = key;
  return l;
}

// Returns the caption label, not the button, so that the caller can still give the text a
// parameter, as the repeated shuffle does.
UILabel* Button(Node* parent, const std::string& name, const std::string& key, Vec3 pos, std::function<void()> onClick,
                int width = 300) {
  UISprite* s = Sprite(parent, "UI", "ui_button", width, 96, pos, 10);
  s->type = UISprite::Type::Sliced;
  s->node()->SetName("Button " + name);
  s->node()->AddComponent<UICollider>()->size = {static_cast<float>(width), 96};
  s->node()->AddComponent<UIButton>()->onClick.push_back(std::move(onClick));
  return KeyedLabel(s->node(), key, 34, {0, 4, 0}, Pivot::Center);
}

// The pictures hang under Content while the collider and touch input sit on the tile's own node,
// so moving or scaling Content leaves the touch area where it is. Depths run from the backing at 1
// through the picture at 2 and the markers at 3 to the star at 4.
Template TileTemplate() {
  return Template("Tile", [](Node& n) {
    auto* tile = n.AddComponent<Tile>();
    tile->m_content = n.AddChild("Content");
    tile->m_goMapToolBg = Sprite(tile->m_content, "Tiles0", "tile00_editor_bg", 268, 268, {}, 1)->node();
    tile->m_goIcon = Sprite(tile->m_content, "Tiles0", "tile00_empty", 262, 262, {}, 2);
    tile->m_goStart = Sprite(tile->m_content, "Game", "marker_start", 120, 120, {}, 3)->node();
    tile->m_goEnd = Sprite(tile->m_content, "Game", "marker_end", 120, 120, {}, 3)->node();
    tile->m_goIconStar = Sprite(tile->m_content, "Game", "icon_star", 110, 110, {}, 4)->node();
    // The editor offers no swap, so its six overlays are empty places.
    for (int i = 0; i < static_cast<int>(Tile::SwapState::Max); ++i)
      tile->m_goSwapState.push_back(tile->m_content->AddChild(Format("Swap{0}", i)));
    // Tiles can be slid by touch while editing, as in play.
    tile->m_goCollider = n.AddComponent<UICollider>();
    // The same size as the backing, so the whole square takes touches and not just the 262-wide
    // picture.
    tile->m_goCollider->size = {268, 268};
    n.AddComponent<TileInputTouch>();
  });
}

// One palette icon: a button-sized backing, the tile's picture and the two markers.
Template TileIconTemplate() {
  return Template("TileIcon", [](Node& n) {
    auto* bg = n.AddComponent<UISprite>();
    bg->atlas = UIAtlas::Get("Tiles0");
    bg->spriteName = "tile00_editor_bg";
    bg->SetDimensions(136, 136);
    bg->depth = 10;
    n.AddComponent<UICollider>()->size = {136, 136};
    auto* icon = n.AddComponent<MapToolTileIcon>();
    n.AddComponent<UIButton>()->onClick.push_back([icon] { icon->OnClickedIcon(); });
    icon->m_goIcon = Sprite(&n, "Tiles0", "tile00_empty", 130, 130, {}, 11);
    icon->m_goStart = Sprite(&n, "Game", "marker_start", 64, 64, {}, 12)->node();
    icon->m_goEnd = Sprite(&n, "Game", "marker_end", 64, 64, {}, 12)->node();
    // Only start and end icons show a marker.
    icon->m_goStart->SetActive(false);
    icon->m_goEnd->SetActive(false);
  });
}

// Makes the board without tiles: it only receives the template to make them from.
GameWaterPipe* Board(Node* parent, const std::string& name, Vec3 origin) {
  Node* n = parent->AddChild(name);
  n->localPosition = origin;
  auto* pipe = n->AddComponent<GameWaterPipe>();
  pipe->m_templateTile = TileTemplate();
  return pipe;
}

}  // namespace



// The scope object lives until the function returns, so the whole tree is made inside it. Keep it
// first.
Node* BuildMapToolScene(Scene& scene, const std::string& initialFile) {
  Scene::BuildScope scope(scene);
  Application::SetEditor(true);
  scene.CreateNode("Const")->AddComponent<Const>()->configPath = "Config/MapTool";
  scene.CreateNode("ExLocalization")->AddComponent<ExLocalization>();
  Node* rootNode = scene.CreateNode("UI Root");
  rootNode->AddComponent<UIRoot>();
  // Touches map to the window's current size.
  rootNode->AddComponent<CameraSync>()->camera = rootNode->AddComponent<UICamera>();
  Node* content = rootNode->AddChild("Content");
  content->AddComponent<UIPanel>();

  // The editor comes first because the view, the button handlers and the manager all keep a
  // pointer to it.
  auto* editor = content->AddComponent<MapToolEditor>();
  auto* view = content->AddComponent<MapTool>();
  view->m_editor = editor;
  // The view gets the same constants the boards are placed at, so a changed origin reaches both.
  view->m_answerOrigin = AnswerOrigin;
  view->m_quizOrigin = QuizOrigin;
  // Slots 0 to 4 stand for the board sizes. The size buttons further down cast the same numbers to
  // MapType, so both must keep that order.
  for (int i = 0; i < 5; ++i) {
    view->m_goGameWaterPipeAnswer[static_cast<size_t>(i)] = Board(content, Format("Answer{0}", i), AnswerOrigin);
    view->m_goGameWaterPipeQuiz[static_cast<size_t>(i)] = Board(content, Format("Quiz{0}", i), QuizOrigin);
  }
  // As large as one tile, and at depth 30 drawn over the labels as well as the tiles.
  UISprite* marker = Sprite(content, "Game", "hint_highlight", 268, 268, AnswerOrigin, 30);
  view->m_goSelectedTileInMap = marker->node();

  // The offset lines the heading up with the status text: -1330 - 130 gives -1460, the left edge
  // used below.
  KeyedLabel(content, "516", 44, AnswerOrigin + Vec3{-130, 190, 0});
  KeyedLabel(content, "517", 44, QuizOrigin + Vec3{-130, 190, 0});
  // The status texts are the designer's Korean, whatever the language.
  view->m_goShowText = Label(content, "", 40, {-1460, -440, 0});
  view->m_goShowText->language = TextLanguage::Korean;
  view->m_goInputFileNameText = Label(content, "", 48, {-1460, -560, 0});
  // The largest board's code is twice as long: it shrinks to stay left of the file name box.
  view->m_goStageCode = Label(content, "", 30, {-1100, -560, 0});
  // ShrinkContent needs a fixed box, replacing the free growth Label set. From -1100 it ends at
  // 400, well short of the file name box, whose left edge is 1190 - 310 = 880.
  view->m_goStageCode->SetDimensions(1500, 44);
  view->m_goStageCode->overflow = UILabel::Overflow::ShrinkContent;

  // The file name: a text field whose caption shows the keyed placeholder while it is empty.
  KeyedLabel(content, "518", 36, {880, -490, 0});
  UISprite* box = Sprite(content, "UI", "ui_panel", 620, 96, {1190, -580, 0}, 10);
  box->type = UISprite::Type::Sliced;
  box->node()->SetName("InputFileName");
  box->node()->AddComponent<UICollider>()->size = {620, 96};
  auto* field = box->node()->AddComponent<UIInput>();
  // The 620-wide box reaches 310 to each side, so -290 starts the text 20 inside its left edge.
  field->label = KeyedLabel(box->node(), "519", 40, {-290, 2, 0});
  field->label->node()->SetName("Caption");
  field->activeTextColor = {0.1f, 0.1f, 0.15f, 1};
  field->defaultColor = {0.45f, 0.45f, 0.5f, 1};
  // Each of the field's events shares its handler with a button: a change does what Apply does,
  // and submitting does what Keep Name does.
  field->onChange.push_back([view] { view->OnClickedInputChange(); });
  field->onSubmit.push_back([editor] { editor->OnClickedInputSummit(); });
  // View and editor hold the same field, so both read one text and there is no copy to keep in
  // step.
  view->m_goInputFileName = field;
  editor->m_goInputFileName = field;
  Button(content, "Keep Name", "512", {1030, -700, 0}, [editor] { editor->OnClickedInputSummit(); });
  Button(content, "Apply", "513", {1350, -700, 0}, [view] { view->OnClickedInputChange(); });

  // The palette: start and end tiles, road tiles with the empty tile, hold road tiles.
  const char* paletteKeys[3] = {"520", "521", "522"};
  // The panel tops come out at 640, 220 and -200, with each heading 110 above its grid.
  for (size_t panel = 0; panel < 3; ++panel) {
    const float top = 640.f - static_cast<float>(panel) * 420.f;
    KeyedLabel(content, paletteKeys[panel], 36, {900, top + 110, 0});
    Node* icons = content->AddChild(Format("TileIcons{0}", static_cast<int>(panel)));
    icons->localPosition = {960, top, 0};
    auto* grid = icons->AddComponent<UIGrid>();
    grid->maxPerLine = 4;
    grid->cellWidth = grid->cellHeight = IconCell;
    view->m_parentTileIcon[panel] = icons;
  }
  view->m_templateTileIcon = TileIconTemplate();

  // Added last of the three because it needs both the editor and the view.
  auto* mgr = content->AddComponent<MapToolManager>();
  mgr->m_editor = editor;
  mgr->m_mapTool = view;
  mgr->m_initialFile = initialFile;

  const char* sizes[5] = {"4x4", "5x5", "6x6", "7x7", "8x8"};
  // Captions use keys 500 to 504, and the 210-wide buttons stand 230 apart, leaving gaps of 20.
  // The handler captures i by value, since the loop variable is gone by the time of a click.
  for (int i = 0; i < 5; ++i)
    Button(content, sizes[i], std::to_string(500 + i), {-1330.f + static_cast<float>(i) * 230.f, -680, 0},
           [editor, i] { editor->SetMapType(static_cast<GameValue::MapType>(i)); }, 210);
  // One operation button: name goes into the node's name, key gives the caption, and run is the
  // click handler.
  struct Op {
    const char* name;
    const char* key;
    std::function<void()> run;
  };
  // The order here is the order on screen, five to a row, so inserting an entry shifts those after
  // it.
  const std::vector<Op> ops{
      {"Star", "505", [editor] { editor->OnClickedSetStar(); }},
      {"Copy to Quiz", "506", [editor] { editor->OnClickedCopyToQuiz(); }},
      {"Shuffle 1", "514", [editor] { editor->OnClickedShuffle01(); }},
      {"Shuffle", "515", [editor] { editor->OnClickedShuffleMany(); }},
      {"Check All", "511", [editor] { editor->OnClickedCheckFileAll(); }},
      {"New", "507", [editor] { editor->OnClickedFileNew(); }},
      {"Load", "508", [editor] { editor->OnClickedFileLoad(); }},
      {"Save", "509", [editor] { editor->OnClickedFileSave(); }},
      {"Next", "510", [editor] { editor->OnClickedFileNameNext(); }},
  };
  // Integer division picks the row and the remainder the column: Save, at index 7, lands in column
  // 2 of row 1, at x -650 and y -910.
  for (size_t i = 0; i < ops.size(); ++i) {
    UILabel* l = Button(content, ops[i].name, ops[i].key,
                        {-1310.f + static_cast<float>(i % 5) * 330.f, -800.f - static_cast<float>(i / 5) * 110.f, 0},
                        ops[i].run);
    // The conversion to std::string makes this compare the characters; two const char pointers
    // would compare addresses. This caption takes a parameter, the editor's number of shuffles.
    if (std::string(ops[i].key) == "515") SetParam(*l, editor->ShuffleTileTimes);
  }
  return rootNode;
}

}  // namespace firelane
