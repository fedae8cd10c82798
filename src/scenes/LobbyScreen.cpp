#include "scenes/LobbyScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/Format.h"
#include "effects/EffectParticle.h"
#include "effects/TweenAutoReplay.h"
#include "effects/TweenController.h"
#include "game/IconHelp.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIGridCenter.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIStretch.h"
#include "scenes/UIParts.h"
#include "screens/ChannelItem.h"
#include "screens/DailyCalendar.h"
#include "screens/LobbyStage.h"
#include "screens/StageItem.h"
#include "widgets/UIScrollPanel.h"

using namespace engine;

namespace firelane {
namespace {

using Side = UIAnchor::Side;

// Panel depths of the lobby, below the popups (60 up) and the fader.
constexpr int BgPanel = 20, PagePanel = 22, ListPanel = 24, LogoPanel = 55;
// Room the pages keep free: the top bar, and the banner with its backdrop at the bottom.
constexpr float TopBar = 230, BottomBar = 200;
// The channel list: one card a row; the stage grid: five buttons a row.
constexpr float ChannelRow = 270, StageCellW = 200, StageCellH = 250;
// A list's window fades out over this band at its ends; the first row rests just inside it.
constexpr float ListSoftEdge = 24;

// Depth 8 keeps the bubble above the other art of both item kinds, which goes up to 6 on channel
// cards and 7 on stage items. The builder captures nothing, so it can outlive this function.
Template MakeHelpIcon() {
  return Template("Help", [](Node& n) {
    auto* help = n.AddComponent<IconHelp>();
    parts::Sprite(&n, "bubble", "Game", "icon_help", 96, 80, 8);
    auto* tc = n.AddComponent<TweenController>();
    tc->tweenOpenAnim.emplace();
    // The call for help pulses, so the pack or stage to play next catches the eye.
    tc->tweenOpenAnim->tweenScaleList = {
        parts::Scale(&n, {0.8f, 0.8f, 1}, {1.1f, 1.1f, 1}, 0.5f, 0, UITweener::Method::BounceOut)};
    help->m_goTween = tc;
  });
}

// The name serves twice, as the node's name and as the particle template to load, so it must be an
// existing effect. The target is the node whose drawing the particles should appear in front of.
EffectParticle* Effect(Node* parent, const std::string& name, Node* target, bool looping) {
  Node* n = parent->AddChild(name);
  auto* e = n->AddComponent<EffectParticle>();
  e->m_templateEffect = ParticleEffect::MakeTemplate(name);
  e->m_isLooping = looping;
  e->m_goInitTarget = target;
  e->m_type = RenderQueueModifier::renderType::front;
  return e;
}

// A top bar: back button at the top-left and a heading plate at the top.
void TopBarOf(Node* page, int headingKey, std::function<void()> onBack) {
  // Back button and heading both sit 115 below the top edge, the middle of the 230 that the lists
  // leave free, so they stay in line with each other.
  Node* back = page->AddChild("BackAnchor");
  parts::Anchor(back, Side::TopLeft, {110, -115});
  parts::IconButton(back, "Back", "icon_back", 2, {}, std::move(onBack));
  Node* heading = page->AddChild("HeadingAnchor");
  parts::Anchor(heading, Side::Top, {0, -115});
  parts::Sliced(heading, "Plate", "UI", "popup_title_plate", 620, 120, 1);
  UILabel* l = parts::Label(heading, "Heading", headingKey, 54, 2, {0, 4, 0}, 540);
  parts::Outline(l);
}

// A vertical list under the top bar, its window sized to the screen.
struct List {
  // These point into the node tree and own nothing; the struct only lets the helper return three
  // parts at once.
  UIScrollPanel* scroll = nullptr;
  UIGrid* grid = nullptr;
  Node* bottom = nullptr;  // below the last row, so the list scrolls that far
};
List ListOf(Node* page, const std::string& name, float cellW, float cellH, int perLine) {
  Node* frame = page->AddChild(name + "Frame");
  parts::Anchor(frame, Side::Top, {0, -TopBar});
  Node* panelNode = frame->AddChild(name + "Panel");
  auto* panel = panelNode->AddComponent<UIPanel>();
  panel->depth = ListPanel;
  panel->clipping = UIClipping::SoftClip;
  panel->clipSize = {1080, 1400};
  panel->clipCenter = {0, -700};
  panel->clipSoftness = {0, ListSoftEdge};
  auto* stretch = panelNode->AddComponent<UIStretch>();
  stretch->padding = {0, -(TopBar + BottomBar)};
  stretch->paddingFor = [](Vec2 screen) { return Vec2{0, -parts::BannerGrowth(screen.x)}; };
  auto* view = panelNode->AddComponent<UIScrollView>();
  view->movement = UIScrollView::Movement::Vertical;
  view->disableDragIfFits = true;
  auto* scroll = panelNode->AddComponent<UIScrollPanel>();
  scroll->m_goScrollPanel = panel;
  scroll->m_goScrollView = view;
  // The first row's centre is the content's origin; the footer is placed from there too. The
  // row's top starts where a pull past the top springs back to, so a drag leaves it where it was.
  Node* content = panelNode->AddChild(name + "Content");
  content->localPosition = {0, -cellH / 2 - ListSoftEdge, 0};
  auto* g = content->AddChild(name + "Grid")->AddComponent<UIGrid>();
  g->cellWidth = cellW;
  g->cellHeight = cellH;
  g->maxPerLine = perLine;
  g->pivot = UIGrid::Pivot::Top;
  UISprite* bottom = parts::Sprite(content, "Bottom", "UI", "ui_white", 10, static_cast<int>(cellH / 2), 0);
  bottom->color.a = 0;
  // Rows that leave room in a tall window sit in its middle.
  UISprite* top = parts::Sprite(content, "Top", "UI", "ui_white", 2, 0, 0);
  top->color.a = 0;
  top->pivot = Pivot::Top;
  auto* center = content->AddComponent<UIGridCenter>();
  center->grid = g;
  center->panel = panel;
  center->topSpacer = top;
  // The rows' ends, from the first row's top to the footer: not a card's overhang or a pulsing bubble.
  view->extent = {top, bottom};
  return {scroll, g, bottom->node()};
}

// The puzzle of the day over the title art: its button, the month with each day's stars and
// the streak. Cells are laid Monday first, six weeks deep, as every month fits.
constexpr float DayCellW = 112, DayCellH = 58;
constexpr int WeekdayKey = 150, JanuaryKey = 160, StreakKey = 141, DailyKey = 140;

void BuildDailyCard(Node* page, LobbyStage* lobby) {
  Node* card = page->AddChild("DailyAnchor");
  // The card takes the room between the tagline and the star plate: where a wider screen's
  // banner lifts the plate, or a screen is short, it shrinks rather than sit under the plate.
  constexpr float BelowTagline = 630, AbovePlate = BottomBar + 490, CardHeight = 600;
  auto room = [](const Rect& area) {
    return std::pair{area.yMax() - BelowTagline, area.y + AbovePlate + parts::BannerGrowth(area.width)};
  };
  UIAnchor* anchor = parts::Anchor(card, Side::Center, {});
  anchor->offsetFor = [room](const Rect& area) {
    const auto [top, bottom] = room(area);
    return Vec2{0, (top + bottom) / 2 - (area.y + area.height / 2)};
  };
  anchor->onLayout = [room, card](const Rect& area) {
    const auto [top, bottom] = room(area);
    const float s = std::clamp((top - bottom) / CardHeight, 0.6f, 1.f);
    card->localScale = {s, s, 1};
  };
  // A dark fill under the plate's frame, so the days read over the title art.
  UISprite* fill = parts::Sprite(card, "Fill", "UI", "ui_white", 860, 580, 2);
  fill->color = {0.09f, 0.1f, 0.17f, 0.88f};
  parts::Sliced(card, "Plate", "UI", "hud_plate", 880, 600, 2);
  auto* calendar = card->AddComponent<DailyCalendar>();
  parts::TextButton(card, "Daily", DailyKey, true, 520, 110, 3, {0, 235, 0}, [lobby] { lobby->OnClickedDaily(); });
  UILabel* month = parts::Label(card, "Month", JanuaryKey, 40, 4, {-200, 152, 0}, 400);
  parts::Outline(month);
  calendar->m_goMonth = month;
  UILabel* streak = parts::Label(card, "Streak", StreakKey, 40, 4, {210, 152, 0}, 400);
  parts::Outline(streak);
  streak->color = {1, 0.84f, 0.3f, 1};
  calendar->m_goStreak = streak;
  for (int d = 0; d < 7; ++d)
    parts::Label(card, Format("Weekday{0}", d), WeekdayKey + d, 28, 4, {(d - 3) * DayCellW, 98, 0},
                 static_cast<int>(DayCellW) - 8);
  Node* grid = card->AddChild("Days");
  for (int i = 0; i < DailyCalendar::Cells; ++i) {
    DailyCalendar::Cell c;
    c.node = grid->AddChild(Format("Day{0}", i));
    c.node->localPosition = {(i % 7 - 3) * DayCellW, 42 - (i / 7) * DayCellH, 0};
    c.today = parts::Sliced(c.node, "Today", "UI", "ui_frame", 100, 54, 3)->node();
    c.day = parts::Label(c.node, "Number", 1, 28, 4, {0, 9, 0}, 90);
    parts::Outline(c.day);
    c.stars = c.node->AddChild("Stars");
    for (int s = 0; s < 3; ++s)
      c.star[static_cast<size_t>(s)] =
          parts::Sprite(c.stars, Format("Star{0}", s), "UI", "ui_star", 22, 22, 5, {(s - 1) * 22.f, -16, 0});
    calendar->m_cells.push_back(c);
  }
  lobby->m_goDailyCalendar = calendar;
}

void BuildLoginPage(Node* page, LobbyStage* lobby) {
  Node* logo = page->AddChild("LogoAnchor");
  parts::Anchor(logo, Side::Top, {0, -330});
  UISprite* logoArt = parts::Sprite(logo, "Logo", "Lobby", "ui_logo", 900, 360, 3);
  // A slow breath keeps the title alive; it starts again whenever the page opens.
  parts::Scale(logoArt->node(), {1, 1, 1}, {1.03f, 1.03f, 1}, 1.6f, 0, UITweener::Method::EaseInOut,
               UITweener::Style::PingPong);
  logoArt->node()->AddComponent<TweenAutoReplay>();
  UILabel* tagline = parts::Label(logo, "Tagline", 104, 46, 4, {0, -215, 0}, 900);
  parts::Outline(tagline);

  // The day's card stands where the title art stood (it would only show its edge under it).
  BuildDailyCard(page, lobby);

  Node* stars = page->AddChild("StarsAnchor");
  parts::AnchorAboveBanner(stars, Side::Bottom, {0, BottomBar + 420});
  parts::Sliced(stars, "Plate", "Lobby", "title_star_plate", 520, 110, 2);
  parts::Sprite(stars, "Star", "UI", "ui_star", 84, 84, 3, {-190, 4, 0});
  UILabel* count = parts::Label(stars, "StarCount", 102, 54, 4, {30, 4, 0}, 380);
  parts::Outline(count);
  lobby->m_goLoginStarCount = count;

  Node* play = page->AddChild("PlayAnchor");
  parts::AnchorAboveBanner(play, Side::Bottom, {0, BottomBar + 190});
  UIButton* playButton =
      parts::TextButton(play, "Play", 101, true, 580, 180, 2, {}, [lobby] { lobby->OnClickedGotoChannel(); });
  parts::Scale(playButton->node(), {1, 1, 1}, {1.05f, 1.05f, 1}, 0.9f, 0, UITweener::Method::EaseInOut,
               UITweener::Style::PingPong);
  playButton->node()->AddComponent<TweenAutoReplay>();

  Node* option = page->AddChild("OptionAnchor");
  parts::Anchor(option, Side::TopRight, {-110, -115});
  parts::IconButton(option, "Settings", "icon_settings", 2, {}, [lobby] { lobby->OnClickedOption(); });
}

void BuildLogo(Node* lobbyRoot, LobbyStage* lobby) {
  Node* logo = lobbyRoot->AddChild("Logo");
  auto* panel = logo->AddComponent<UIPanel>();
  // Depth 55 lets the logo cover the banner strip at 45 as well as the pages, while popups from 60
  // up still appear over it.
  panel->depth = LogoPanel;
  UISprite* veil = parts::Sprite(logo, "Veil", "UI", "ui_white", 1080, 1920, 0);
  veil->color = {0.55f, 0.1f, 0.06f, 1};
  veil->node()->AddComponent<UIStretch>()->padding = {8, 8};
  veil->node()->AddComponent<UICollider>()->fitWidget = true;  // nothing is pressed through the logo
  UISprite* mark = parts::Sprite(logo, "Mark", "Lobby", "ui_logo", 900, 360, 1);
  auto* tc = logo->AddComponent<TweenController>();
  tc->tweenOpenAnim.emplace();
  // The mark pops in from 0.1 s to 0.8 s and is opaque by 0.45 s. From 1.6 s to 2.05 s the alpha
  // of the whole logo node falls, taking veil and mark together. Changing one time means checking
  // the others.
  tc->tweenOpenAnim->tweenScaleList = {
      parts::Scale(mark->node(), {0.4f, 0.4f, 1}, {1, 1, 1}, 0.7f, 0.1f, UITweener::Method::BounceOut)};
  tc->tweenOpenAnim->tweenAlphaList = {parts::Alpha(mark->node(), 0, 1, 0.35f, 0.1f),
                                       parts::Alpha(logo, 1, 0, 0.45f, 1.6f)};
  // Starting inactive also keeps the veil's collider from swallowing presses until the logo is
  // shown.
  logo->SetActive(false);
  lobby->m_goLogo = logo;
  lobby->m_goLogoTween = tc;
}

}  // namespace

// Everything on the card is a child of the card's node, not of the item, so it moves and shrinks
// with a press. The card is 250 high in a row of 270, which leaves 20 between cards.
Template MakeChannelItemTemplate() {
  return Template("ChannelItem", [](Node& n) {
    auto* item = n.AddComponent<ChannelItem>();
    UISprite* card = parts::Sliced(&n, "Card", "Lobby", "channel_card", 940, 250, 1);
    // The click callback captures the component made in the same run of the builder, so a press
    // reaches its own item. This call has to come before the collider is fetched below, which
    // might otherwise find none.
    UIButton* button = parts::Clickable(card->node(), 940, 250, [item] { item->OnClickedItem(); });
    button->pressedScale = 0.97f;
    item->m_parts.m_goCollider = card->node()->GetComponent<UICollider>();
    item->m_goIcon = parts::Sprite(card->node(), "Emblem", "Lobby", "ch_emb_01_0", 220, 220, 2, {-340, 0, 0});
    UILabel* name = parts::Label(card->node(), "Name", 0, 58, 3, {-200, 42, 0});
    // With a left pivot, x is where the text begins, so names of any length start at the same
    // place beside the emblem and grow to the right. The star count does the same.
    name->pivot = Pivot::Left;
    parts::Outline(name);
    item->m_goName = name;
    parts::Sprite(card->node(), "StarIcon", "UI", "ui_star", 64, 64, 3, {-170, -52, 0});
    UILabel* stars = parts::Label(card->node(), "Stars", 106, 48, 3, {-125, -50, 0});
    stars->pivot = Pivot::Left;
    parts::Outline(stars);
    item->m_goStarCount = stars;
    // One decoration per state: open calls for help, locked is veiled, cleared shows its medal.
    Node* open = card->node()->AddChild("StateOpen");
    parts::Sprite(open, "Go", "UI", "icon_play", 90, 90, 3, {385, 0, 0});
    Node* locked = card->node()->AddChild("StateLocked");
    // The veil reuses the card's own art at the same size, so the dark tint follows its outline.
    // Depth 5 dims the texts and emblem below it, and the lock at 6 stays bright.
    UISprite* veil = parts::Sliced(locked, "Veil", "Lobby", "channel_card", 940, 250, 5);
    veil->color = {0.1f, 0.1f, 0.14f, 0.55f};
    parts::Sprite(locked, "Lock", "UI", "icon_lock", 96, 96, 6, {-340, 0, 0});
    Node* clear = card->node()->AddChild("StateClear");
    parts::Sprite(clear, "Medal", "UI", "ui_star", 90, 90, 3, {385, 0, 0});
    Node* perfect = card->node()->AddChild("StateClearPerfect");
    // The stars stand at x 330, 385 and 440, centred where the other states put their single mark,
    // with the middle one raised 30 above its neighbours.
    for (int i = 0; i < 3; ++i)
      parts::Sprite(perfect, Format("Star{0}", i), "UI", "ui_star", 70, 70, 3, {330.f + 55.f * i, i == 1 ? 22.f : -8.f, 0});
    // The position in this list is the state's index: open, locked, clear, perfect. Stage items
    // use the same order, so a change here must be made there too. All four start hidden.
    item->m_goState = {open, locked, clear, perfect};
    for (Node* s : item->m_goState) s->SetActive(false);
    item->m_goClearPerfectEffect = Effect(card->node(), "stage_sparkle", item->m_goIcon->node(), true);
    item->m_goClearPerfectEffect->node()->localPosition = {-340, 0, 0};
    // An empty holder near the emblem's upper right corner, passed to the item along with the
    // template for the bubble.
    item->m_parts.m_parentHelp = card->node()->AddChild("Help");
    item->m_parts.m_parentHelp->localPosition = {-250, 80, 0};
    item->m_parts.m_templateHelp = MakeHelpIcon();
  });
}

Template MakeStageItemTemplate() {
  return Template("StageItem", [](Node& n) {
    auto* item = n.AddComponent<StageItem>();
    // Raising the emblem by 28 makes room in the cell for the row of faces below it.
    UISprite* emblem = parts::Sprite(&n, "Emblem", "Lobby", "lv_emb_01_1", 180, 180, 2, {0, 28, 0});
    // The press area is larger than the emblem's 180 and reaches towards the faces, yet at 190 by
    // 230 it stays inside the 200 by 250 cell, so neighbouring stages do not overlap.
    parts::Clickable(emblem->node(), 190, 230, [item] { item->OnClickedItem(); });
    item->m_parts.m_goCollider = emblem->node()->GetComponent<UICollider>();
    item->m_goIcon = emblem;
    // The number belongs to the emblem and follows its scale, while the faces, ring and marks hang
    // from the item itself.
    UILabel* number = parts::Label(emblem->node(), "Number", 109, 66, 5, {0, 4, 0});
    parts::Outline(number, parts::TextDark, 4);
    item->m_goName = number;
    // The faces are 60 wide and 60 apart, so they touch, and the middle one hangs 8 lower to form
    // a shallow arc.
    const Vec3 faces[3] = {{-60, -92, 0}, {0, -100, 0}, {60, -92, 0}};
    // Array slots count from 0 but node and sprite names from 1: slot 0 holds Face1, drawn with
    // level_face1_2.
    for (size_t i = 0; i < 3; ++i)
      item->m_goStarIcon[i] = parts::Sprite(&n, Format("Face{0}", i + 1), "Lobby", Format("level_face{0}_2", i + 1), 60,
                                            60, 4, faces[i]);
    // The ring lies under the emblem on the same centre. Being 212 against 180, it shows as a rim
    // of 16 all round, and the pulse widens that slightly.
    item->m_goSelected = parts::Sprite(&n, "Selected", "Lobby", "stage_select_ring", 212, 212, 1, {0, 28, 0})->node();
    parts::Scale(item->m_goSelected, {1, 1, 1}, {1.06f, 1.06f, 1}, 0.6f, 0, UITweener::Method::EaseInOut,
                 UITweener::Style::PingPong);
    item->m_goSelected->AddComponent<TweenAutoReplay>();
    item->m_goItemAdd = parts::Sprite(&n, "Bonus", "Lobby", "mark_bonus", 64, 64, 7, {68, 100, 0})->node();
    // Open, clear and perfect have no art of their own here, but their nodes must exist so that
    // the state list keeps its four slots.
    Node* open = n.AddChild("StateOpen");
    Node* locked = n.AddChild("StateLocked");
    // In the corner, as the cleared face's check is, so the number stays readable.
    parts::Sprite(locked, "Lock", "UI", "icon_lock", 62, 62, 6, {58, -22, 0});
    Node* clear = n.AddChild("StateClear");
    Node* perfect = n.AddChild("StateClearPerfect");
    item->m_goState = {open, locked, clear, perfect};
    for (Node* s : item->m_goState) s->SetActive(false);
    item->m_goClearPerfectEffect = Effect(&n, "stage_sparkle", emblem->node(), true);
    item->m_parts.m_parentHelp = n.AddChild("Help");
    // Almost the same spot as the bonus mark at (68, 100). The bubble's depth of 8 against 7 puts
    // it on top when both are shown.
    item->m_parts.m_parentHelp->localPosition = {62, 96, 0};
    item->m_parts.m_templateHelp = MakeHelpIcon();
  });
}

LobbyStage* BuildLobby(Scene& scene, Node* parent) {
  Node* root = scene.CreateNode("LobbyStage", parent);
  auto* lobby = root->AddComponent<LobbyStage>();

  Node* bg = root->AddChild("Bg");
  bg->AddComponent<UIPanel>()->depth = BgPanel;
  UISprite* bgSprite = parts::Sprite(bg, "BgSprite", "Lobby", "lobby_bg", 1080, 1920, 0);
  auto* cover = bgSprite->node()->AddComponent<UIStretch>();
  // Cover scales the picture until it fills the screen and lets the excess run over the edges, so
  // the initial size matters for its 9:16 shape. A screen of 1080 by 2400 would need 1350 by 2400,
  // before the padding.
  cover->style = UIStretch::Style::Cover;
  cover->initialSize = {720, 1280};
  cover->padding = {4, 4};
  lobby->m_goBgSprite = bgSprite;

  Node* pages = root->AddChild("Pages");
  pages->AddComponent<UIPanel>()->depth = PagePanel;

  Node* login = pages->AddChild("Login");
  BuildLoginPage(login, lobby);
  lobby->m_goLogin = login;

  Node* channel = pages->AddChild("Channel");
  TopBarOf(channel, 105, [lobby] { lobby->OnClickedBack(); });
  List channels = ListOf(channel, "Channel", 940, ChannelRow, 1);
  lobby->m_goChannel = channel;
  // The parent for new items is the grid's own node, because a grid arranges its direct children;
  // items placed elsewhere would not be laid out.
  lobby->m_parentChannel = channels.grid->node();
  lobby->m_templateChannel = MakeChannelItemTemplate();
  lobby->m_goChannelGrid = channels.grid;
  lobby->m_goChannelScroll = channels.scroll;
  lobby->m_goChannelBottomWidget = channels.bottom;

  Node* stage = pages->AddChild("Stage");
  TopBarOf(stage, 108, [lobby] { lobby->OnClickedBack(); });
  // Five cells of 200 take 1000 of the window's 1080, so a wider cell or a sixth column would run
  // into the clipped sides.
  List stages = ListOf(stage, "Stage", StageCellW, StageCellH, 5);
  lobby->m_goStage = stage;
  lobby->m_parentStage = stages.grid->node();
  lobby->m_templateStage = MakeStageItemTemplate();
  lobby->m_goStageGrid = stages.grid;
  lobby->m_goStageScroll = stages.scroll;
  lobby->m_goStageBottomWidget = stages.bottom;

  // The pages are switched off only after their parts are built and wired, and none is chosen
  // here, so the lobby has to activate the one to show.
  for (Node* p : {login, channel, stage}) p->SetActive(false);
  BuildLogo(root, lobby);
  return lobby;
}

}  // namespace firelane
