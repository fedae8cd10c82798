/*
 * Builds the game screen's nodes and stores pointers to them in the GameStage component, which
 * then drives them. Boards, state objects and swap prompts go into lists whose positions carry
 * meaning, so the order of building is part of the contract with the stage. Input flows the other
 * way: buttons and the ready sweep call back into the stage through lambdas holding its plain
 * pointer. Boards, states and the two swap prompts start inactive.
 */
#include "scenes/GameScreen.h"

#include <array>
#include <string>

#include "common/Format.h"
#include "effects/EffectParticle.h"
#include "effects/TweenController.h"
#include "game/GameWaterPipe.h"
#include "rules/MapInfo.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "scenes/BoardTemplates.h"
#include "scenes/UIParts.h"
#include "screens/GameStage.h"

using namespace engine;

namespace firelane {
namespace {

using Side = UIAnchor::Side;

// The ready banner takes the controls' depth plus one, 15, which still lies below the lobby's
// first panel at 20.
constexpr int SceneryPanel = 0, BoardPanel = 2, ControlsPanel = 14;
// The bottom row of buttons sits above the banner and its backdrop.
constexpr float ButtonRowY = 330;

// An item button's corner: the count badge, or the watch-a-video mark when none is left.
void ItemBadges(Node* button, Node*& showAd, Node*& count, UILabel*& countText) {
  // Both marks take the same spot, 50 right and 50 up from the button's centre. The reference
  // parameters write the new nodes straight into the stage's fields.
  UISprite* video = parts::Sprite(button, "ShowAd", "UI", "badge_video", 72, 64, 6, {50, 50, 0});
  showAd = video->node();
  UISprite* badge = parts::Sprite(button, "Count", "UI", "badge_count", 64, 64, 6, {50, 50, 0});
  count = badge->node();
  // The number hangs under the badge's node, so hiding the count hides its text too.
  countText = parts::Label(count, "Text", 301, 38, 7, {0, 2, 0});
  parts::Outline(countText, {0.45f, 0.05f, 0.03f, 1}, 2);
}

void BuildControls(Node* controls, GameStage* stage) {
  Node* back = controls->AddChild("BackAnchor");
  parts::Anchor(back, Side::TopLeft, {110, -115});
  parts::IconButton(back, "Back", "icon_back", 2, {}, [stage] { stage->OnClickedBack(); });

  Node* level = controls->AddChild("LevelAnchor");
  level->localPosition = {40, 0, 0};  // clear of the back button
  parts::Anchor(level, Side::Top, {0, -115});
  parts::Sliced(level, "Plate", "UI", "hud_plate", 640, 110, 1);
  UILabel* label = parts::Label(level, "Level", 300, 48, 2, {0, 3, 0}, 580);
  parts::Outline(label);
  stage->m_goLevelNum = label;

  Node* row = controls->AddChild("ButtonsAnchor");
  parts::AnchorAboveBanner(row, Side::Bottom, {0, ButtonRowY});
  // The click is a pointer to a member function, which lets one loop wire all four buttons.
  struct Item {
    const char* name;
    const char* icon;
    int caption;
    float x;
    void (GameStage::*click)();
  };
  // Centres are 260 apart and even about the middle. The 230 wide caption plates leave gaps of 30
  // and reach 505 to each side, inside the 540 of half a 1080 screen.
  const Item items[] = {{"Restart", "icon_restart", 305, -390, &GameStage::OnClickedRestart},
                        {"Undo", "icon_undo", 304, -130, &GameStage::OnClickedUndo},
                        {"Hint", "icon_hint", 302, 130, &GameStage::OnClickedHint},
                        {"Swap", "icon_swap", 303, 390, &GameStage::OnClickedSwap}};
  for (const Item& it : items) {
    // The pointer is copied because the lambda outlives this function, while the table is a local
    // that ends with it.
    auto click = it.click;
    UIButton* b = parts::IconButton(row, it.name, it.icon, 2, {it.x, 0, 0}, [stage, click] { (stage->*click)(); }, 150);
    Node* caption = row->AddChild(std::string(it.name) + "Caption");
    caption->localPosition = {it.x, -112, 0};
    parts::Sliced(caption, "Plate", "UI", "ui_plate", 230, 64, 1);
    UILabel* l = parts::Label(caption, "Text", it.caption, 36, 2, {0, 2, 0}, 210);
    parts::Outline(l, parts::TextDark, 2);
    // Wrapped in std::string so the text is compared; two plain character pointers would compare
    // addresses.
    if (std::string(it.name) == "Hint")
      ItemBadges(b->node(), stage->m_goItemHintShowAd, stage->m_goItemHintCount, stage->m_goItemHintCountText);
    else if (std::string(it.name) == "Swap")
      ItemBadges(b->node(), stage->m_goItemSwapShowAd, stage->m_goItemSwapCount, stage->m_goItemSwapCountText);
  }

  // What a swap asks of the player, between the title and the board, so every row stays in
  // sight while choosing; nothing while no swap is chosen.
  Node* swap = controls->AddChild("SwapAnchor");
  parts::Anchor(swap, Side::Top, {0, -262});
  // Position 0 is an empty node that stays active, standing for no swap. The loop then adds text
  // 309 at position 1 and text 310 at position 2, both hidden.
  stage->m_goSwapState.push_back(swap->AddChild("SwapNone"));
  for (int key : {309, 310}) {
    Node* prompt = swap->AddChild(Format("Swap{0}", key));
    parts::Sliced(prompt, "Plate", "UI", "hud_plate", 760, 100, 1);
    UILabel* l = parts::Label(prompt, "Text", key, 44, 2, {0, 3, 0}, 700);
    parts::Outline(l);
    prompt->SetActive(false);
    stage->m_goSwapState.push_back(prompt);
  }
}

// The ready animation: a banner pops in, a light sweeps across it and fills the start badge,
// then the banner fades before play opens.
void BuildReady(Node* readyState, GameStage* stage) {
  Node* group = readyState->AddChild("ReadyAni");
  AnchorToBoardPlace(group, 80);
  // A panel of its own, whose alpha the closing fade takes down with everything on the banner.
  group->AddComponent<UIPanel>()->depth = ControlsPanel + 1;
  UISprite* banner = parts::Sliced(group, "Banner", "UI", "ready_banner", 1000, 240, 1);
  UILabel* heading = parts::Label(group, "Heading", 307, 96, 3, {0, 48, 0}, 800);
  parts::Outline(heading, {0.45f, 0.1f, 0.04f, 1}, 4);
  Node* badge = group->AddChild("StartBadge");
  badge->localPosition = {0, -62, 0};
  parts::Sprite(badge, "Bg", "UI", "start_badge_bg", 420, 140, 2);
  UISprite* fill = parts::Sprite(badge, "Fill", "UI", "start_badge", 420, 140, 3);
  // Lies over the plain badge at the same size and starts empty, so raising the fill amount
  // gradually covers it with the lit art.
  fill->type = UISprite::Type::Filled;
  fill->fillDirection = UISprite::FillDirection::Horizontal;
  fill->fillAmount = 0;
  UILabel* go = parts::Label(badge, "Go", 308, 64, 4, {0, 2, 0}, 380);
  parts::Outline(go, {0.45f, 0.1f, 0.04f, 1}, 3);
  stage->m_goReayStartIcon = fill;

  Node* sweep = group->AddChild("ready_sweep");
  auto* effect = sweep->AddComponent<EffectParticle>();
  effect->m_templateEffect = ParticleEffect::MakeTemplate("ready_sweep");
  // The effect is tied to the fill sprite and set to draw in front of it, so the light passes over
  // the badge.
  effect->m_goInitTarget = fill->node();
  effect->m_type = RenderQueueModifier::renderType::front;
  stage->m_goReadyEffect = effect;

  auto* tc = group->AddComponent<TweenController>();
  tc->tweenOpenAnim.emplace();
  // The sweep keeps to the badge's height, y -62, and starts at 0.35 seconds, just as the banner's
  // pop ends. It takes 1.1 seconds, so the callback comes at 1.45, and the closing fade runs from
  // 1.65 to 1.95. Changing one of these times means checking the others.
  TweenPosition* move = parts::Move(sweep, {-560, -62, 0}, {560, -62, 0}, 1.1f, 0.35f);
  move->AddOnFinished([stage] { stage->OnCallbackTweenStartEffectEnd(); });
  tc->tweenOpenAnim->tweenPositionList = {move};
  tc->tweenOpenAnim->tweenScaleList = {
      parts::Scale(group, {0.5f, 0.5f, 1}, {1, 1, 1}, 0.35f, 0, UITweener::Method::BounceOut)};
  // The two fades act on different nodes, the banner sprite and the group's panel, so neither
  // overwrites the other's alpha.
  tc->tweenOpenAnim->tweenAlphaList = {parts::Alpha(banner->node(), 0, 1, 0.2f),
                                       parts::Alpha(group, 1, 0, 0.3f, 1.65f)};
  stage->m_goReadyAni = tc;
}

}  // namespace

GameStage* BuildGameScreen(Scene& scene, Node* parent) {
  Node* root = scene.CreateNode("GameStage", parent);
  auto* stage = root->AddComponent<GameStage>();
  stage->m_goGameBg = BuildScenery(scene, root, SceneryPanel);

  // The boards keep their place, where the scenery expects them, and shrink to fit a narrow
  // window.
  Node* frame = root->AddChild("BoardFrame");
  auto* anchor = AnchorToBoardPlace(frame, 60);
  anchor->fitWidth = 1080;
  // Boards are added in map type order, so a type's number is also its board's position in the
  // list. MapInfos needs an entry for each type below Max.
  for (int t = 0; t < static_cast<int>(GameValue::MapType::Max); ++t) {
    GameWaterPipe* board = BuildBoard(scene, frame, BoardPanel);
    const MapInfo& map = GameValue::MapInfos[static_cast<size_t>(t)];
    // Half the distance between the first and last column centres. With 7 columns of 100, for
    // example, it is 300, so the columns run from -300 to 300 about the frame's middle. The upward
    // shift uses this same value, taken from the columns and not the rows.
    const float half = static_cast<float>((map.countX - 1) * map.width) / 2.f;
    board->node()->localPosition = {-half, half, 0};
    FitBoardBacking(*board, map.countX, map.countY, map.width, map.height);
    board->node()->SetActive(false);
    stage->m_goGameWaterPipe.push_back(board);
  }

  Node* controls = root->AddChild("Controls");
  controls->AddComponent<UIPanel>()->depth = ControlsPanel;
  BuildControls(controls, stage);

  // Under the controls node, so what the states show draws in the controls' panel unless it brings
  // its own.
  Node* states = controls->AddChild("States");
  // The order fixes each state's position in m_goState. The code below relies on Load being 0 and
  // Ready being 2, so a name put in earlier would move their contents to the wrong state.
  const char* names[] = {"Load", "InitStage", "Ready", "Play", "WaitAutoMove", "EndGame", "ShowResult"};
  for (const char* name : names) {
    Node* s = states->AddChild(std::string("State") + name);
    s->SetActive(false);
    stage->m_goState.push_back(s);
  }
  Node* loading = stage->m_goState[0]->AddChild("LoadingAnchor");
  parts::Anchor(loading, Side::Center);
  parts::Outline(parts::Label(loading, "Loading", 311, 56, 3));
  // Must follow the loop that fills m_goState. The animation's nodes sit under the inactive Ready
  // state and stay hidden until that state is switched on.
  BuildReady(stage->m_goState[2], stage);
  return stage;
}

}  // namespace firelane
