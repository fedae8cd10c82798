/*
 * Builds the five popups' node trees and the layer that holds them. BuildShell makes the shared
 * parts and returns the typed popup component along with its dialog node; each builder then adds
 * its texts and buttons there and binds the clicks to that popup's methods. Nodes whose look
 * depends on the popup's state are stored in its fields, and mostly the alternatives are built
 * side by side. The Make functions wrap the builders as templates, which BuildPopupLayer gives to
 * the PopupManager.
 */
#include "scenes/PopupTemplates.h"

#include <cmath>
#include <functional>
#include <string>

#include "effects/EffectParticle.h"
#include "localization/ExLocalize.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/services/blur/UIBlurBackdrop.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "popups/GameResultPopup.h"
#include "popups/Notice.h"
#include "popups/OptionPopup.h"
#include "popups/PopupManager.h"
#include "popups/ResultStarIntro.h"
#include "scenes/UIParts.h"

using namespace engine;

namespace firelane {
namespace {

// Wider than every phone shape from 4:3 (1440 x 1920 virtual) to 21:9 (1080 x 2520).
constexpr int kDimWidth = 2000;
// At the tallest shape the backdrop still reaches (3200 - 2520) / 2 = 340 past each end, and at
// the widest 280 past each side.
constexpr int kDimHeight = 3200;
// The alpha of 0.6 darkens the screen behind but lets it show through.
constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.6f};
constexpr Color kInk{0.16f, 0.12f, 0.1f, 1};
constexpr Color kTitleInk{1, 0.97f, 0.9f, 1};
constexpr Color kOutline{0.32f, 0.07f, 0.03f, 1};
constexpr Color kButtonOutline{0.1f, 0.1f, 0.16f, 1};
constexpr Color kGold{1, 0.84f, 0.3f, 1};
constexpr float kOpenDuration = 0.24f;
// The stars start at 0.2, 0.45 and 0.7 seconds. The first therefore begins just before the
// dialog's 0.24 second opening has ended.
constexpr float kStarDelay0 = 0.2f;
constexpr float kStarDelayStep = 0.25f;

// Widget depths inside a popup's panel.
enum Depth { DimDepth = 0, FrameDepth = 1, PlateDepth = 2, ButtonDepth = 3, ArtDepth = 4, TextDepth = 6, StarDepth = 8 };

// Fixes the atlas to UI and picks the stretched or the sliced kind. Use sliced for art with
// borders, such as frames and buttons, that must keep its corners at other sizes.
UISprite* Sprite(Node* parent, const std::string& nodeName, const std::string& spriteName, int w, int h, Vec2 pos,
                 int depth, bool sliced = false) {
  return sliced ? parts::Sliced(parent, nodeName, "UI", spriteName, w, h, depth, pos)
                : parts::Sprite(parent, nodeName, "UI", spriteName, w, h, depth, pos);
}

// The text is centred in a fixed box of w by h and shrinks when a translation is too long for it,
// so a longer language can't push into the neighbouring parts.
UILabel* Keyed(Node* parent, const std::string& nodeName, const std::string& key, int fontSize, Color colour, Vec2 pos,
               int w, int h) {
  Node* n = parent->AddChild(nodeName);
  n->localPosition = pos;
  auto* l = n->AddComponent<UILabel>();
  l->fontSize = fontSize;
  l->color = colour;
  l->depth = TextDepth;
  l->SetDimensions(w, h);
  l->overflow = UILabel::Overflow::ShrinkContent;
  l->alignment = TextAlignment::Center;
  n->AddComponent<ExLocalize>()->m_key = key;
  return l;
}

// Returns the label it was given, so the call can wrap Keyed and the result can still be stored.
UILabel* Outlined(UILabel* l, Color outline) {
  l->effectStyle = UILabel::Effect::Outline8;
  l->effectColor = outline;
  l->effectDistance = {3, 3};
  return l;
}

// A touch area that takes the taps on a node, so they do not reach the backdrop under it.
void Block(Node* n, int w, int h) { n->AddComponent<UICollider>()->size = {static_cast<float>(w), static_cast<float>(h)}; }

// The caption's box is 40 narrower and 30 lower than the face, so a 360 by 130 button keeps its
// text within 320 by 100. The caption is a child of the face and moves and scales with it.
UIButton* Button(Node* parent, const std::string& nodeName, const std::string& spriteName, int w, int h, Vec2 pos,
                 const std::string& key, std::function<void()> onClick) {
  UISprite* face = Sprite(parent, nodeName, spriteName, w, h, pos, ButtonDepth, true);
  Node* n = face->node();
  n->AddComponent<UICollider>();
  auto* b = n->AddComponent<UIButton>();
  b->onClick.push_back(std::move(onClick));
  Outlined(Keyed(n, "Label", key, 52, Color::white(), {0, 4}, w - 40, h - 30), kButtonOutline);
  return b;
}

// Back-out easing: a short overshoot past the end, then settling on it.
float BackOut(float t) {
  // As t goes from 0 to 1, u goes from -1 to 0. At t = 0 the result is 1 - c3 + c1 = 0 and at t =
  // 1 it is 1; in between it passes 1 early, is about 1.09 at t = 0.5 and peaks near 1.1 around t
  // = 0.58. A tween using it must therefore accept factors above 1.
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

// Carries BuildShell's second result, since its return value is already the typed popup.
struct Shell {
  Node* dialog = nullptr;  // the framed dialog, scaled and faded by the opening animation
};

// The parts every popup shares: panel, blur point, dim backdrop (the empty-space button) and the
// framed dialog with its heading plate. The dialog's frame centre is the dialog's origin.
template <class P>
P* BuildShell(Node& root, int frameW, int frameH, const std::string& titleKey, Shell& out) {
  // P must offer OnClickedEmptySpace and m_tweenInit, which the code below uses. The popup
  // component has to exist before the backdrop's click handler captures it.
  root.AddComponent<UIPanel>()->depth = PopupManager::PanelDepthMin + PopupManager::PanelDepthDiff;
  P* popup = root.AddComponent<P>();
  UIBlurBackdrop::AddTo(&root);
  UISprite* dim = Sprite(&root, "Dim", "ui_white", kDimWidth, kDimHeight, {0, 0}, DimDepth);
  dim->color = kDim;
  // This touch area spans the whole backdrop, so a tap outside the dialog lands here and not on
  // the screen behind the popup.
  dim->node()->AddComponent<UICollider>();
  auto* dimButton = dim->node()->AddComponent<UIButton>();
  // A scale of 1 keeps the backdrop still when pressed; otherwise the whole dimmed area would
  // visibly shrink under the finger.
  dimButton->pressedScale = 1;
  dimButton->onClick.push_back([popup] { popup->OnClickedEmptySpace(); });

  UISprite* frame = Sprite(&root, "Dialog", "popup_frame", frameW, frameH, {0, 0}, FrameDepth, true);
  Node* dialog = frame->node();
  // Without this, a tap on the frame between two buttons would fall through to the backdrop and
  // count as empty space.
  Block(dialog, frameW, frameH);
  // The dialog grows from 0.8 to full size with BackOut's overshoot. The backdrop is its sibling,
  // not its child, so it keeps its size meanwhile.
  auto* pop = dialog->AddComponent<TweenScale>();
  pop->from = {0.8f, 0.8f, 1};
  pop->to = {1, 1, 1};
  pop->duration = kOpenDuration;
  pop->animationCurve = BackOut;
  auto* fade = dialog->AddComponent<TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  // The fade takes 0.6 of the opening, about 0.14 of 0.24 seconds, so the dialog is opaque before
  // it has settled.
  fade->duration = kOpenDuration * 0.6f;
  // The popup is given the scale tween, the longer of the two, and not the fade.
  popup->m_tweenInit = pop;
  // Without a title key there is neither plate nor heading. Otherwise the plate is centred on the
  // frame's upper edge: a frame 620 high has its top at 310, and the 120-high plate spans 250 to
  // 370.
  if (!titleKey.empty()) {
    const float top = static_cast<float>(frameH) / 2;
    Sprite(dialog, "TitlePlate", "popup_title_plate", 640, 120, {0, top}, PlateDepth, true);
    Outlined(Keyed(dialog, "Title", titleKey, 58, kTitleInk, {0, top + 4}, 580, 90), kOutline);
  }
  out.dialog = dialog;
  return popup;
}

UILabel* Message(Node* dialog, const std::string& key, Vec2 pos, int w, int h) {
  UILabel* l = Keyed(dialog, "Message", key, 48, kInk, pos, w, h);
  l->spacingY = 8;
  return l;
}

// A two-choice popup (pause, exit): the secondary button only closes, the primary one is OK.
void BuildConfirm(Node& root, const std::string& title, const std::string& message, const std::string& stayKey,
                  const std::string& okKey) {
  Shell s;
  // The plain Popup class is enough here, as neither button needs more than its two click methods.
  Popup* popup = BuildShell<Popup>(root, 900, 620, title, s);
  Message(s.dialog, message, {0, 50}, 760, 260);
  // Takes the same path as a tap on the backdrop. The 360-wide buttons at -200 and 200 leave a gap
  // of 40 and end 70 short of the frame's sides.
  Button(s.dialog, "Stay", "btn_secondary", 360, 130, {-200, -200}, stayKey, [popup] { popup->OnClickedEmptySpace(); });
  Button(s.dialog, "Ok", "btn_primary", 360, 130, {200, -200}, okKey, [popup] { popup->OnClickedOk(); });
}

// Builds both button sets at the same height, where they overlap. Neither is hidden here, so the
// notice has to show one and hide the other.
void BuildNotice(Node& root) {
  Shell s;
  Notice* notice = BuildShell<Notice>(root, 900, 620, "400", s);
  notice->m_goMessage = Message(s.dialog, "", {0, 50}, 760, 260);
  Node* okSet = s.dialog->AddChild("ButtonOk");
  Button(okSet, "Ok", "btn_primary", 420, 130, {0, -200}, "10", [notice] { notice->OnClickedOk(); });
  Node* okCancelSet = s.dialog->AddChild("ButtonOkCancel");
  Button(okCancelSet, "Cancel", "btn_secondary", 360, 130, {-200, -200}, "11", [notice] { notice->OnClickedCancel(); });
  Button(okCancelSet, "Ok", "btn_primary", 360, 130, {200, -200}, "10", [notice] { notice->OnClickedOk(); });
  // Slot 0 is the lone OK and slot 1 the pair with Cancel; keep this order when adding a set.
  notice->m_goButton = {okSet, okCancelSet};
}

// One switch row of the options: icon, name, and the switch whose on and off looks (each with
// its keyed word) the popup shows by the setting.
void SwitchRow(Node* dialog, const std::string& name, float y, const std::string& icon, const std::string& key,
               std::function<void()> onClick, Node*& on, Node*& off) {
  // The row's parts are placed relative to this node, so y alone moves the whole row. The on and
  // off references are the popup's own fields, and the loop below writes the two looks straight
  // into them.
  Node* row = dialog->AddChild(name);
  row->localPosition = {0, y};
  Sprite(row, "Icon", icon, 96, 96, {-330, 0}, ArtDepth);
  UILabel* label = Keyed(row, "Name", key, 52, kInk, {-270, 0}, 300, 90);
  // Keyed centres its text; with a left pivot, -270 becomes the left edge, just clear of the icon,
  // which ends at -282.
  label->pivot = Pivot::Left;
  label->alignment = TextAlignment::Left;
  Node* sw = row->AddChild("Switch");
  sw->localPosition = {200, 0};
  auto* hit = sw->AddComponent<UICollider>();
  // Covers the word as well as the track: around the switch's centre they span -170 to 170
  // together, and this area reaches 180 to each side.
  hit->size = {360, 110};
  hit->depth = ButtonDepth;  // above the dialog's own touch area
  sw->AddComponent<UIButton>()->onClick.push_back(std::move(onClick));
  // Both looks are made in the same place and left active, so they overlap until the popup picks
  // one by the setting.
  for (bool isOn : {true, false}) {
    Node* look = sw->AddChild(isOn ? "On" : "Off");
    Sprite(look, "Track", isOn ? "switch_on" : "switch_off", 200, 96, {70, 0}, ArtDepth);
    UILabel* word = Keyed(look, "Word", isOn ? "433" : "434", 44, isOn ? Color{0.15f, 0.5f, 0.2f, 1} : Color{0.45f, 0.45f, 0.5f, 1},
                          {-100, 0}, 140, 80);
    // Pushes the word against the track, whose left edge is at -30, where the word's box ends.
    word->alignment = TextAlignment::Right;
    (isOn ? on : off) = look;
  }
}

void BuildOption(Node& root) {
  Shell s;
  OptionPopup* option = BuildShell<OptionPopup>(root, 900, 700, "430", s);
  // Each row's handler asks the popup to change the setting; the row itself keeps no state.
  SwitchRow(s.dialog, "Sound", 120, "icon_sound", "431", [option] { option->OnClickedSoundOnOff(); }, option->m_goSoundOn,
            option->m_goSoundOff);
  SwitchRow(s.dialog, "Vibration", -40, "icon_vibration", "432", [option] { option->OnClickedVibrationOnOff(); },
            option->m_goVibrationOn, option->m_goVibrationOff);
  Button(s.dialog, "Close", "btn_primary", 420, 130, {0, -230}, "12", [option] { option->OnClickedOk(); });
}


// The three firemen of one layout, centred on y, the middle one a little higher.
std::array<UISprite*, 3> Stars(Node* layout, float y) {
  // Each call makes a separate set with its own tweens and bursts, because the two result layouts
  // don't share stars. The slots run from left to right.
  std::array<UISprite*, 3> icons{};
  for (int i = 0; i < 3; ++i) {
    const float x = 250.f * static_cast<float>(i - 1);
    UISprite* icon = Sprite(layout, "Star" + std::to_string(i + 1), "result_star_" + std::to_string(i + 1), 200, 200,
                            {x, y + (i == 1 ? 30.f : 0.f)}, StarDepth);
    Node* n = icon->node();
    auto* tween = n->AddComponent<TweenScale>();
    tween->from = {0, 0, 1};
    tween->to = {1, 1, 1};
    tween->duration = 0.35f;
    // A star takes 0.35 seconds and the next starts 0.25 after it, so neighbours overlap by 0.1.
    // The last one is done at 0.7 + 0.35 = 1.05 seconds.
    tween->delay = kStarDelay0 + kStarDelayStep * static_cast<float>(i);
    tween->animationCurve = BackOut;
    Node* burstNode = n->AddChild("Burst");
    auto* burst = burstNode->AddComponent<EffectParticle>();
    burst->m_templateEffect = ParticleEffect::MakeTemplate("result_star_burst");
    // The burst is tied to its star and set to draw in front of it. Ignoring the time scale lets
    // it play even when game time is stopped.
    burst->m_goInitTarget = n;
    burst->m_type = RenderQueueModifier::renderType::front;
    burst->m_ignoreTimeScale = true;
    // Brings the star's tween, picture and burst together in one component, so the three can be
    // driven as a unit.
    auto* intro = n->AddComponent<ResultStarIntro>();
    intro->tween = tween;
    intro->icon = icon;
    intro->burst = burst;
    icons[static_cast<size_t>(i)] = icon;
  }
  return icons;
}

// What the clear awarded: one more hint and one more swap.
void ItemChip(Node* parent, const std::string& name, float x, const std::string& icon, const std::string& nameKey) {
  // The chip's parts are placed around this node, so x alone sets the two chips apart.
  Node* chip = parent->AddChild(name);
  chip->localPosition = {x, -120};
  Sprite(chip, "Base", "btn_round", 140, 140, {0, 0}, ArtDepth);
  Sprite(chip, "Icon", icon, 96, 96, {0, 0}, ArtDepth + 1);
  Sprite(chip, "Badge", "badge_count", 72, 72, {56, 50}, TextDepth - 1);
  // The count is a fixed text key and not a number passed in, so a different award needs a
  // different text.
  Outlined(Keyed(chip, "Count", "447", 36, Color::white(), {56, 52}, 70, 56), kButtonOutline);
  Keyed(chip, "Name", nameKey, 40, kInk, {0, -100}, 220, 60);
}

// Builds two complete layouts, ItemOff and ItemOn, each with its own stars and stage number, and
// gives both to the popup to choose from. The banner and the buttons are shared by the two.
void BuildResult(Node& root) {
  Shell s;
  GameResultPopup* result = BuildShell<GameResultPopup>(root, 900, 1240, "", s);
  // The banner reaches 600 + 130 = 730 above the dialog's centre, 110 beyond the frame, and the
  // shift lowers the whole by 40. The opening animation changes scale and alpha, not position, so
  // the shift stays.
  s.dialog->localPosition = {0, -40};
  Node* dialog = s.dialog;

  // Starts with the clear look, matching the label's first key below; the popup also receives the
  // perfect key so it can switch the heading.
  UISprite* top = Sprite(dialog, "Top", GameResultPopup::SpriteClear, 800, 260, {0, 600}, PlateDepth);
  // The heading stays between the banner's end ornaments; longer words shrink to fit.
  result->m_goTop = top;
  result->m_goTopLabel = Outlined(Keyed(dialog, "TopLabel", "440", 64, kTitleInk, {0, 590}, 500, 90), kOutline);
  // On a single line, a long heading has to shrink instead of wrapping out of the banner.
  result->m_goTopLabel->multiLine = false;
  result->m_topKeyPerfect = "441";
  result->m_topKeyClear = "440";
  Node* effectNode = dialog->AddChild("ClearPerfectEffect");
  effectNode->localPosition = {0, 560};
  auto* effect = effectNode->AddComponent<EffectParticle>();
  effect->m_templateEffect = ParticleEffect::MakeTemplate("perfect_clear");
  effect->m_goInitTarget = top->node();
  effect->m_type = RenderQueueModifier::renderType::front;
  effect->m_ignoreTimeScale = true;
  result->m_goClearPerfectEffect = effect;

  Node* itemOff = dialog->AddChild("ItemOff");
  // The stars sit at 200 here and at 310 in ItemOn, where the bonus row needs the room below them.
  result->m_goIconStarItemOff = Stars(itemOff, 200);
  result->m_goStageNum.push_back(Keyed(itemOff, "StageNum", "442", 60, kInk, {0, -40}, 600, 90));
  Node* itemOn = dialog->AddChild("ItemOn");
  result->m_goIconStarItemOn = Stars(itemOn, 310);
  // Both stage labels go into one list, so the number can be set without knowing which layout is
  // on show.
  result->m_goStageNum.push_back(Keyed(itemOn, "StageNum", "442", 56, kInk, {0, 120}, 600, 80));
  Node* bonus = itemOn->AddChild("Bonus");
  // The chips hang 120 below this point and their names another 100, so the names end at -230 in
  // the dialog, 40 above the top of the Next button.
  bonus->localPosition = {0, 20};
  Outlined(Keyed(bonus, "Caption", "448", 46, kGold, {0, 0}, 700, 70), kOutline);
  ItemChip(bonus, "Hint", -130, "icon_hint", "302");
  ItemChip(bonus, "Swap", 130, "icon_swap", "303");
  result->m_goItemOn = itemOn;
  result->m_goItemOff = itemOff;

  // Next and Share occupy the same place, so they must not both be active. Share starts hidden
  // below.
  result->m_goNext =
      Button(dialog, "Next", "btn_primary", 560, 140, {0, -340}, "446", [result] { result->OnClickedNext(); })->node();
  result->m_goShare =
      Button(dialog, "Share", "btn_primary", 560, 140, {0, -340}, "145", [result] { result->OnClickedShare(); })->node();
  result->m_goShare->SetActive(false);
  Button(dialog, "Exit", "btn_secondary", 320, 120, {-180, -500}, "444", [result] { result->OnClickedExit(); });
  Button(dialog, "Restart", "btn_secondary", 320, 120, {180, -500}, "445", [result] { result->OnClickedRestart(); });
}

}  // namespace

Template MakeNoticeTemplate() { return Template("PopupNotice", BuildNotice); }
Template MakePausePopupTemplate() {
  // The stay key is passed before the OK key, which is why 413 precedes 412.
  return Template("PopupPause", [](Node& root) { BuildConfirm(root, "410", "411", "413", "412"); });
}
Template MakeResultPopupTemplate() { return Template("PopupGameResult", BuildResult); }
Template MakeOptionPopupTemplate() { return Template("PopupOption", BuildOption); }
Template MakeExitPopupTemplate() {
  // The staying button reuses key 11, the same text as the notice's Cancel.
  return Template("PopupExit", [](Node& root) { BuildConfirm(root, "420", "421", "11", "422"); });
}

// The manager sits on the layer node and the popups get a child node of their own as parent, so
// they stay grouped apart from the manager. Nothing is opened or instantiated here.
PopupManager* BuildPopupLayer(Scene& scene, Node* uiRoot) {
  Scene::BuildScope scope(scene);
  Node* layer = scene.CreateNode("Popups", uiRoot);
  Node* parent = layer->AddChild("PopupParent");
  auto* manager = layer->AddComponent<PopupManager>();
  manager->m_parentPopup = parent;
  // In PopupType order.
  manager->m_templatePopup = {MakeNoticeTemplate(), MakePausePopupTemplate(), MakeResultPopupTemplate(),
                              MakeOptionPopupTemplate(), MakeExitPopupTemplate()};
  return manager;
}

}  // namespace firelane
