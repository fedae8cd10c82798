/*
 * Builds the node trees of the board, its tiles, the truck, the star burst and the scenery in
 * code, and stores pointers to the parts in the components that run them. BuildBoard creates the
 * fixed frame and hands the board templates, whose builder functions make tiles, trucks and
 * bursts. FitBoardBacking then adapts the slab and the slots to a map, and can be called again for
 * another size. Drawing order rests on two levels: panel depths counted up from the caller's
 * panelDepth, and the Depth values inside the tile's panel.
 */
#include "scenes/BoardTemplates.h"
#include "widgets/PlateFit.h"

#include <algorithm>
#include <string>

#include "common/Format.h"
#include "game/AnimatorPlayer.h"
#include "game/Ball.h"
#include "game/GameBg.h"
#include "game/GameWaterPipe.h"
#include "game/IconHelp.h"
#include "game/IconStarAni.h"
#include "game/SwapOverlayClick.h"
#include "game/Tile.h"
#include "game/TileFire.h"
#include "game/TileInputTouch.h"
#include "effects/EffectParticle.h"
#include "effects/TweenController.h"
#include "platform/anim/UISpriteAnimTarget.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "scenes/UIParts.h"

using namespace engine;

namespace firelane {
namespace {

// Tile art is drawn for the 4x4 cell; smaller boards scale the content down.
constexpr int kCell = 268;
// Draw depths inside the board panel.
// The building and flame stand in front of the end marker: the lane leads to the door.
enum Depth { IconD = 1, LitD = 2, EndMarkD = 3, StartMarkD = 4, BuildingD = 5, FireD = 6, FiremanD = 8, HelpD = 10,
             // The value after FiremanD stays free because the fireman's second part is drawn one
             // step higher, at 9.
             OverlayD = 11, HighlightD = 12 };

std::shared_ptr<UIAtlas> GameAtlas() { return UIAtlas::Get("Game"); }

UISprite* Sprite(Node* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                 Vec3 pos = {}) {
  return parts::Sprite(parent, name, "Game", sprite, w, h, depth, pos);
}

// The style decides how the scale plays: Once for the help bubble, PingPong for marks that keep
// breathing.
TweenScale* Pulse(Node* n, Vec3 from, Vec3 to, float duration, UITweener::Style style) {
  return parts::Scale(n, from, to, duration, 0, UITweener::Method::EaseInOut, style);
}

// The name serves both as the node's name and as the key of the particle effect, so renaming the
// node also changes which effect is requested. Target and side tell the effect which widget to
// draw in front of or behind.
EffectParticle* Effect(Node* parent, const std::string& name, Node* target, RenderQueueModifier::renderType side,
                       bool looping, Vec3 pos = {}) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  auto* e = n->AddComponent<EffectParticle>();
  e->m_templateEffect = ParticleEffect::MakeTemplate(name);
  e->m_isLooping = looping;
  e->m_goInitTarget = target;
  e->m_type = side;
  return e;
}


// Fills one tile from its root down. The root holds what concerns the whole cell (Tile, collider,
// touch input, slide tween), while all pictures hang under "content", so they can be scaled for
// smaller boards without touching the root. Art and collider use the 4x4 cell size of 268.
void BuildTile(Node& root, int swapPanelDepth) {
  auto* tile = root.AddComponent<Tile>();
  // TileFire is a member of the tile, not a component of its own, so this pointer is good for as
  // long as the tile is.
  TileFire* fire = &tile->m_fire;
  auto* collider = root.AddComponent<UICollider>();
  collider->size = {kCell, kCell};
  tile->m_goCollider = collider;
  root.AddComponent<TileInputTouch>();

  Node* content = root.AddChild("content");
  tile->m_content = content;
  UISprite* editorBg = Sprite(content, "mapToolBg", "tile00_editor_bg", kCell, kCell, 0);
  editorBg->atlas = UIAtlas::Get("Tiles0");  // the editor's cell picture is tile art, not Game art
  tile->m_goMapToolBg = editorBg->node();
  tile->m_goIcon = Sprite(content, "icon", "tile00_empty", kCell, kCell, IconD);
  tile->m_goIcon->atlas = nullptr;  // the tile's theme atlas is chosen per channel
  tile->m_goHint = Sprite(content, "hint", "hint_ud", kCell, kCell, IconD);
  tile->m_goRoadLit = Sprite(content, "roadLit", "road_lit_ud", kCell, kCell, LitD);
  tile->m_goRoadLit->node()->SetActive(false);
  tile->m_goStart = Sprite(content, "start", "marker_start", kCell, kCell, StartMarkD)->node();
  tile->m_goEnd = Sprite(content, "end", "marker_end", kCell, kCell, EndMarkD)->node();
  // Shares EndMarkD with the end marker and therefore stays behind the building and the flame.
  UISprite* glow = Sprite(content, "endGlow", "particle_glow", 200, 200, EndMarkD, {0, -10, 0});
  glow->color = {1, 0.55f, 0.2f, 0.45f};
  tile->m_goEndEffect = glow->node();

  // The animation player stacks its parts just above the nearest widget's depth: these give it.
  fire->m_parentFireBuilding = content->AddChild("building");
  // This widget has no picture and only supplies a depth: 5 - 1 = 4 lets the building's parts
  // start at 5, and the one for the fire gives 5 so that the flame starts at 6.
  fire->m_parentFireBuilding->AddComponent<UIWidget>()->depth = BuildingD - 1;
  fire->m_templateFireBuildingAni = Template("Building", [](Node& n) { n.AddComponent<AnimatorPlayer>(); });
  fire->m_parentFire = content->AddChild("fire");
  fire->m_parentFire->AddComponent<UIWidget>()->depth = FireD - 1;
  fire->m_templateFireAni = Template("Fire", [](Node& n) { n.AddComponent<AnimatorPlayer>(); });
  // All three effects are placed relative to the road picture and drawn in front of it. Only the
  // burning smoke loops; the two turn-off effects are set not to.
  fire->m_goEffectFireSmokeFire =
      Effect(content, "fire_smoke_burning", tile->m_goIcon->node(), RenderQueueModifier::renderType::front, true, {0, 40, 0});
  fire->m_goEffectFireSmokeTurnOff =
      Effect(content, "fire_smoke_turnoff", tile->m_goIcon->node(), RenderQueueModifier::renderType::front, false, {0, 30, 0});
  fire->m_goEffectFireTurnOff =
      Effect(content, "fire_turnoff", tile->m_goIcon->node(), RenderQueueModifier::renderType::front, false);

  // Both fields point at one node, so switching the icon off also hides the fireman placed under
  // it.
  tile->m_goIconStar = content->AddChild("star");
  tile->m_parentStar = tile->m_goIconStar;
  tile->m_templateStar = Template("Fireman", [](Node& n) {
    auto* ani = n.AddComponent<IconStarAni>();
    ani->m_ani = n.AddComponent<AnimatorPlayer>();
    const int sizes[3][2] = {{96, 100}, {40, 64}, {84, 84}};
    // Part numbers start at 1 while the index starts at 0: index 1 becomes "part2" with picture
    // "motion_fireman01_02", 40x64 in size and at depth 9 instead of 8. The parts are added in the
    // order of the sizes table.
    for (int i = 0; i < 3; ++i)
      ani->m_goIcon.push_back(Sprite(&n, Format("part{0}", i + 1), Format("motion_fireman01_{0:00}", i + 1), sizes[i][0],
                                     sizes[i][1], FiremanD + (i == 1 ? 1 : 0)));
  });

  fire->m_parentEndHelp = content->AddChild("help");
  // Small enough to stay inside the tile's top corner (the tile mirrors it away from the flame).
  fire->m_parentEndHelp->localPosition = {80, 84, 0};
  // With this scale the 160x132 bubble measures about 99x82. At the pulse's peak of 1.05 its right
  // edge reaches 80 + 52 = 132 and its top 84 + 43 = 127, both inside the tile's half size of 134.
  // Changing position, scale or pulse needs this sum again.
  fire->m_parentEndHelp->localScale = {0.62f, 0.62f, 1};
  fire->m_templateHelp = Template("Help", [](Node& n) {
    auto* help = n.AddComponent<IconHelp>();
    Sprite(&n, "bubble", "icon_help", 160, 132, HelpD);
    auto* tc = n.AddComponent<TweenController>();
    tc->tweenOpenAnim.emplace();
    tc->tweenOpenAnim->tweenScaleList = {Pulse(&n, {0.8f, 0.8f, 1}, {1.05f, 1.05f, 1}, 0.5f, UITweener::Style::Once)};
    help->m_goTween = tc;
  });

  // The hint highlight: fades in and breathes while the revealed road shows; fades out on close.
  UISprite* highlight = Sprite(content, "hintHighlight", "hint_highlight", kCell, kCell, HighlightD);
  // Starts fully transparent, so a new tile shows no highlight until the open animation runs.
  highlight->color.a = 0;
  auto* hl = highlight->node()->AddComponent<TweenController>();
  hl->tweenOpenAnim.emplace();
  hl->tweenOpenAnim->tweenAlphaList = {parts::Alpha(highlight->node(), 0, 1, 0.25f)};
  // At 1.06 the 268 picture grows to about 284, so it reaches some 8 px past each side of the cell
  // and over its neighbours.
  hl->tweenOpenAnim->tweenScaleList = {
      Pulse(highlight->node(), {1, 1, 1}, {1.06f, 1.06f, 1}, 0.5f, UITweener::Style::PingPong)};
  hl->tweenCloseAnim.emplace();
  // Runs from 0 to 0 within 0.01 s, so closing cuts the highlight off at once instead of fading
  // from its current alpha.
  hl->tweenCloseAnim->tweenAlphaList = {parts::Alpha(highlight->node(), 0, 0, 0.01f)};
  tile->m_goTweenHintEffect = hl;

  // The swap marks draw above the truck, which stands on the start tile and would hide its cross.
  Node* swapLayer = content->AddChild("swapLayer");
  // The marks need a panel of their own, since a widget depth inside the tile's panel could not
  // lift them over the truck's panel.
  swapLayer->AddComponent<UIPanel>()->depth = swapPanelDepth;
  for (int i = 0; i < static_cast<int>(Tile::SwapState::Max); ++i) {
    UISprite* o = Sprite(swapLayer, Format("swap{0}", i), Format("swap_overlay_{0:00}", i), kCell, kCell, OverlayD);
    // Filled in the order of Tile::SwapState, so entry i is the mark of state i, and the sprite
    // name carries the same number. A new state therefore also needs its swap_overlay picture.
    tile->m_goSwapState.push_back(o->node());
    const bool tappable = i == static_cast<int>(Tile::SwapState::SwapA_SelectEnable) ||
                          i == static_cast<int>(Tile::SwapState::SwapB_SelectEnable);
    // Only the two marks that offer a choice take taps. Their collider covers the same square as
    // the tile's own, hence the explicit depth; "first" tells the click handler which of the two
    // picks the tap belongs to.
    if (tappable) {
      auto* c = o->node()->AddComponent<UICollider>();
      c->size = {kCell, kCell};
      c->depth = 10;
      auto* click = o->node()->AddComponent<SwapOverlayClick>();
      click->tile = tile;
      click->first = i == static_cast<int>(Tile::SwapState::SwapA_SelectEnable);
    }
    // These plain numbers are positions in SwapState and must follow any change of its order. Each
    // pulsing mark hands its controller to the matching tile field; mark 3 beats faster, at 0.35 s
    // against 0.6 s.
    if (i == 1 || i == 3 || i == 4) {
      auto* tc = o->node()->AddComponent<TweenController>();
      tc->tweenOpenAnim.emplace();
      tc->tweenOpenAnim->tweenScaleList = {
          Pulse(o->node(), {0.94f, 0.94f, 1}, {1, 1, 1}, i == 3 ? 0.35f : 0.6f, UITweener::Style::PingPong)};
      (i == 1 ? tile->m_goSwapA_SelectEnable : i == 3 ? tile->m_goSwapB_SelectA : tile->m_goSwapB_SelectEnable) = tc;
    }
  }
  // Sits on the root, so a slide carries the collider along with the pictures. It stays disabled
  // until a move starts it, and it follows the game's time scale.
  auto* slide = root.AddComponent<TweenPosition>();
  slide->method = UITweener::Method::EaseOut;
  slide->ignoreTimeScale = false;
  slide->SetEnabled(false);
  tile->m_goTweenPos = slide;
}

// The root is what moves, and the picture below it is what the animation player works on, so
// travel and animation do not write to the same node.
void BuildTruck(Node& root) {
  auto* ball = root.AddComponent<Ball>();
  ball->MoveTime = 0.28f;
  auto* tw = root.AddComponent<TweenPosition>();
  tw->ignoreTimeScale = false;
  // Linear keeps the speed even, so steps from cell to cell join without slowing down at each one.
  tw->method = UITweener::Method::Linear;
  tw->SetEnabled(false);
  ball->m_goTweenPos = tw;
  Node* picture = root.AddChild("picture");
  // The shadow is made here so the trail has a widget to draw behind.
  UISprite* shadow = Sprite(picture, "shadow", "firetruck_shadow", 236, 140, 1);
  ball->m_goPicture = picture;
  ball->m_ani = picture->AddComponent<AnimatorPlayer>();
  // The trail hangs on the root, 90 px left of its centre, and draws behind the shadow, hence
  // behind the rest of the truck too.
  ball->m_goEffectMove = Effect(&root, "firetruck_trail", shadow->node(), RenderQueueModifier::renderType::back, true,
                                {-90, 0, 0});
}

}  // namespace

// The atlas is a static setting shared by all animation targets, not one of a single board.
void UseGameAtlasForAnimatedParts() { UISpriteAnimTarget::partAtlas = GameAtlas(); }

// The depth is captured by value because the builder function can run long after this call has
// returned.
Template MakeTileTemplate(int swapPanelDepth) {
  return Template("Tile", [swapPanelDepth](Node& root) { BuildTile(root, swapPanelDepth); });
}
Template MakeTruckTemplate() { return Template("Truck", BuildTruck); }
// The root itself is the effect, and no target widget is set here; the board's m_goEffectDepth is
// the widget meant for that.
Template MakeStarBurstTemplate() {
  return Template("StarBurst", [](Node& root) {
    auto* e = root.AddComponent<EffectParticle>();
    e->m_templateEffect = ParticleEffect::MakeTemplate("star_pickup");
    e->m_duplicationIgnoreTime = 0;
  });
}

// The layers stack as panels: slab, slots and tiles at panelDepth, the truck one above, the swap
// marks and the hint layer two above. Called with 2, that gives 2, 3 and 4, so a caller should
// keep the next two depths free as well.
GameWaterPipe* BuildBoard(Scene& scene, Node* parent, int panelDepth) {
  Node* root = scene.CreateNode("Board", parent);
  root->AddComponent<UIPanel>()->depth = panelDepth;
  auto* board = root->AddComponent<GameWaterPipe>();
  // Starts at the 4x4 size, 4 * 268 + 24 = 1096, until FitBoardBacking sets the real one. That
  // function finds this node and "Slots" by name and returns quietly when one is absent, so the
  // names must stay the same in both places.
  UISprite* slab = Sprite(root, "Backing", "ui_white", 4 * kCell + 24, 4 * kCell + 24, 0);
  // The Sprite helper assigns the Game atlas, but this plain white picture belongs to the UI
  // atlas.
  slab->atlas = UIAtlas::Get("UI");
  slab->color = {0.22f, 0.27f, 0.24f, 1};
  root->AddChild("Slots");  // one recessed cell per board place, seen through the empty ones
  Node* tiles = root->AddChild("Tiles");
  board->m_parentTile = tiles;
  board->m_templateTile = MakeTileTemplate(panelDepth + 2);
  // The star bursts draw in front of a board-wide anchor above every tile.
  UISprite* anchor = Sprite(root, "EffectDepth", "particle_glow", 2, 2, 50);
  // Practically invisible, yet not fully transparent, so the widget still has something to draw.
  // Its depth of 50 is well above the highest tile depth, 12.
  anchor->color.a = 0.01f;
  board->m_goEffectDepth = anchor->node();
  board->m_templateEffectAddStar = MakeStarBurstTemplate();
  Node* truck = root->AddChild("Truck");
  truck->AddComponent<UIPanel>()->depth = panelDepth + 1;
  board->m_parentBall = truck;
  board->m_templateBall = MakeTruckTemplate();
  Node* hint = root->AddChild("HintLayer");
  hint->AddComponent<UIPanel>()->depth = panelDepth + 2;
  // One node is both the thing to show or hide and the parent for the hint's contents.
  board->m_goHint = hint;
  board->m_parentHint = hint;
  return board;
}

// Can be called repeatedly as the map changes: existing slots are moved and resized, new ones are
// added only when there are too few, and surplus ones are hidden rather than destroyed.
void FitBoardBacking(GameWaterPipe& board, int countX, int countY, int cellWidth, int cellHeight) {
  Node* n = board.node()->FindChild("Backing");
  if (!n) return;
  // Cell (0,0) is at the origin and rows grow downwards, so the slab's centre is the board's.
  n->localPosition = {static_cast<float>((countX - 1) * cellWidth) / 2.f, -static_cast<float>((countY - 1) * cellHeight) / 2.f, 0};
  // The extra 24 leaves a rim of 12 on each side. For 4x4 cells of 268 the slab is 1096 wide and
  // centred at (402, -402).
  n->GetComponent<UISprite>()->SetDimensions(countX * cellWidth + 24, countY * cellHeight + 24);
  Node* slots = board.node()->FindChild("Slots");
  if (!slots) return;
  // A reference to the live child list, so the second loop also sees the slots the first one adds.
  const auto& made = slots->children();
  const size_t count = static_cast<size_t>(std::max(0, countX * countY));
  for (size_t i = made.size(); i < count; ++i) Sprite(slots, "Slot", "board_slot", cellWidth, cellHeight, 0);
  for (size_t i = 0; i < made.size(); ++i) {
    Node* slot = made[i].get();
    // Going from 6x6 to 4x4 keeps 16 of the 36 slots active and hides 20. With a zero count every
    // slot is hidden, and the skip below comes before the division by countX.
    slot->SetActive(i < count);
    if (i >= count) continue;
    // Slots run row by row: with four columns, slot 6 is at x 2, y 1.
    const int x = static_cast<int>(i) % countX, y = static_cast<int>(i) / countX;
    slot->localPosition = {static_cast<float>(x * cellWidth), -static_cast<float>(y * cellHeight), 0};
    slot->GetComponent<UISprite>()->SetDimensions(cellWidth, cellHeight);
  }
}

GameBg* BuildScenery(Scene& scene, Node* parent, int panelDepth) {
  Node* root = scene.CreateNode("GameBg", parent);
  root->AddComponent<UIPanel>()->depth = panelDepth;
  auto* bg = root->AddComponent<GameBg>();
  auto band = [&](const char* name) {
    auto* t = root->AddChild(name)->AddComponent<UITexture>();
    t->depth = 0;
    return t;
  };
  bg->m_goBgTop = band("BgTop");
  bg->m_goBgBottom = band("BgBottom");
  // The skyline meets the board's top, the street runs along the screen's bottom; beside a board
  // narrower than the screen (4:3) the bands meet each other.
  bg->m_topBandBottom = 400;
  bg->m_bottomBandTop = -400;
  bg->m_middleWidth = 1090;
  Node* fires = root->AddChild("Fires");
  fires->localPosition = {300, 560, 0};
  bg->m_parent = fires;
  // One fire template and one smoke effect per animation, pushed together so that the same index
  // fits both lists. All smoke effects share one spot, 260 above the fires, and draw in front of
  // the top band.
  for (int i = 0; i < GameBg::AniCount; ++i) {
    bg->m_template.push_back(Template("BgFire", [](Node& n) { n.AddComponent<AnimatorPlayer>(); }));
    bg->m_goEffectSmoke.push_back(
        Effect(root, Format("bg_smoke_{0:00}", i + 1), bg->m_goBgTop->node(), RenderQueueModifier::renderType::front, true,
               {300, 820, 0}));
  }
  // The building keeps to the board's place; the bands cover the whole screen, notch included,
  // which in the scenery's own space lies shifted by as much as the scenery moved.
  UIAnchor* anchor = AnchorToBoardPlace(root, 0);
  // The anchor sits on the root itself, so the captured bg and root belong to the same node as the
  // callback. Without a UIRoot above there is no screen area to measure, and the layout is
  // skipped.
  anchor->onLayout = [bg, root](const Rect&) {
    const UIRoot* ui = root->GetComponentInParent<UIRoot>();
    if (!ui) return;
    const Rect screen = UIAnchor::ScreenArea(*ui, false);
    // Two opposite corners go from the UI root's space through world space into the scenery's. If
    // the scenery has moved down by 30, a screen bottom of -960 becomes -930 here.
    const Vec3 lo = root->InverseTransformPoint(ui->node()->TransformPoint({screen.x, screen.y, 0}));
    const Vec3 hi = root->InverseTransformPoint(ui->node()->TransformPoint({screen.xMax(), screen.yMax(), 0}));
    bg->Layout({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  };
  return bg;
}

UIAnchor* AnchorToBoardPlace(Node* node, float y) {
  // Of what a screen adds to the design's height, this share goes below the board.
  constexpr float BelowShare = 0.2f;
  auto* a = node->AddComponent<UIAnchor>();
  a->side = UIAnchor::Side::Center;
  a->relativeOffset = {0, BelowShare - 0.5f};
  // The offset cancels the relative part at the design's height, leaving just y. At 1920 that is
  // -0.3 * 1920 + 576 = 0; on a screen 2400 high it is -720 + 576 = -144, so of the 480 extra, 96
  // go below the board and 384 above.
  a->offset = {0, y + (0.5f - BelowShare) * static_cast<float>(UIRoot::DesignHeight)};
  return a;
}


// Returns the label, which sits on a child node; the plate and pos belong to its parent, so move
// the parent to move both. The text takes depth + 1, so a plate uses up two depths. PlateFit gets
// both parts because the label resizes freely with its text and the plate has to follow.
UILabel* BuildPlateLabel(Node* parent, const std::string& name, Vec3 pos, int fontSize, int depth) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  auto* plate = n->AddComponent<UISprite>();
  plate->atlas = UIAtlas::Get("UI");
  plate->spriteName = "hud_plate";
  plate->type = UISprite::Type::Sliced;
  plate->depth = depth;
  Node* ln = n->AddChild("Label");
  auto* label = ln->AddComponent<UILabel>();
  label->fontSize = fontSize;
  label->depth = depth + 1;
  label->overflow = UILabel::Overflow::ResizeFreely;
  label->effectStyle = UILabel::Effect::Outline;
  label->effectColor = {0.1f, 0.1f, 0.2f, 1};
  auto* fit = n->AddComponent<PlateFit>();
  fit->plate = plate;
  fit->label = label;
  return label;
}

}  // namespace firelane
