/*
 * Builds a gallery of the UI widgets on two pages, one to look at and one to touch.
 * BuildGalleryScene makes the root, the background and the panels, then hands one Builder to a
 * function per section, which places its widgets at fixed coordinates. Tweens and FillSweep
 * animate the samples, and touch handlers share their state through a TouchPage owned by a
 * component on the root. Two tabs switch pages by activating one page node and deactivating the
 * other. Handlers look up the page's widgets only when they run, so the build order matters less
 * than that all of them are set before the first tap.
 */
#include "scenes/GalleryScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "common/Debug.h"
#include "common/FPSDisplay.h"
#include "common/Const.h"
#include "common/FPSReadout.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

using namespace engine;

namespace firelane {
namespace {

using Type = UISprite::Type;
using Fill = UISprite::FillDirection;

// Holds the atlas shared by the sprites it makes, fetched once when the builder is created. The
// methods return the new component, or the node for Panel, so callers can adjust what the
// parameters don't cover.
struct Builder {
  std::shared_ptr<UIAtlas> atlas = UIAtlas::Get("UI");

  // The node is named after its sprite; callers that need to tell nodes apart rename them
  // afterwards.
  UISprite* Sprite(Node* parent, const std::string& sprite, Type type, int w, int h, Vec2 pos, int depth = 0,
                   Color colour = Color::white()) {
    Node* n = parent->AddChild(sprite);
    n->localPosition = pos;
    auto* s = n->AddComponent<UISprite>();
    s->atlas = atlas;
    s->spriteName = sprite;
    s->type = type;
    s->SetDimensions(w, h);
    s->depth = depth;
    s->color = colour;
    return s;
  }

  // The label takes its size from the text by default. A caller that wants a given width has to
  // change the overflow mode too, as Paragraph does.
  UILabel* Label(Node* parent, const std::string& text, int size, Vec2 pos, TextLanguage lang, int depth = 5,
                 Color colour = Color::white(), Pivot pivot = Pivot::Center) {
    Node* n = parent->AddChild("Label");
    n->localPosition = pos;
    auto* l = n->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->language = lang;
    l->color = colour;
    l->pivot = pivot;
    l->depth = depth;
    l->overflow = UILabel::Overflow::ResizeFreely;
    return l;
  }

  // Wraps text to a fixed width. With the top left pivot, pos is the corner where the first line
  // starts, and further lines grow downwards from it.
  UILabel* Paragraph(Node* parent, const std::string& text, int size, Vec2 pos, int width, TextLanguage lang,
                     Color colour) {
    UILabel* l = Label(parent, text, size, pos, lang, 5, colour, Pivot::TopLeft);
    // Replaces the mode set by Label, under which the width would follow the text and no wrapping
    // would take place.
    l->overflow = UILabel::Overflow::ResizeHeight;
    l->width = width;
    return l;
  }

  // A sliced button with a caption that runs `onClick`.
  UIButton* Button(Node* parent, const std::string& text, int w, int h, Vec2 pos, std::function<void()> onClick,
                   Color colour = Color::white()) {
    UISprite* s = Sprite(parent, "ui_button", Type::Sliced, w, h, pos, 2, colour);
    // Replaces the sprite name, which would be the same for all buttons, with the caption.
    s->node()->SetName(text);
    s->node()->AddComponent<UICollider>();
    auto* b = s->node()->AddComponent<UIButton>();
    b->onClick.push_back(std::move(onClick));
    // A child of the button, so it follows the button's scale and position. Its depth of 6 keeps
    // it over the body at 2.
    UILabel* l = Label(s->node(), text, 44, {0, 4}, TextLanguage::English, 6);
    l->effectStyle = UILabel::Effect::Outline;
    l->effectColor = {0.45f, 0.08f, 0.03f, 1};
    l->effectDistance = {2, 2};
    return b;
  }

  // The alpha applies to all that is drawn inside the panel. Callers that need clipping fetch the
  // UIPanel from the returned node.
  Node* Panel(Node* parent, const std::string& name, int depth, float alpha = 1) {
    Node* n = parent->AddChild(name);
    auto* p = n->AddComponent<UIPanel>();
    p->depth = depth;
    p->SetAlpha(alpha);
    return n;
  }
};

// Moves the fill amounts so the screen shows them changing.
struct FillSweep : Component {
  // Not owned: the sprites have to live as long as this component, which holds here because they
  // sit below the same root.
  std::vector<UISprite*> sprites;
  void Update() override {
    // Each fill swings between 0 and 1 in about 4.2 seconds, and the index shifts the phase by one
    // radian. At t = 0 the first three sprites show 0.5, about 0.92 and about 0.95, so they don't
    // move in step.
    const float t = Time::time;
    for (size_t i = 0; i < sprites.size(); ++i)
      sprites[i]->fillAmount = 0.5f + 0.5f * std::sin(t * 1.5f + static_cast<float>(i));
  }
};

// Dark text for the light panels; the caption colour is for text placed straight on the dark
// background.
const Color kInk{0.12f, 0.15f, 0.22f, 1};
const Color kCaption{0.75f, 0.85f, 1, 1};

// The left pivot makes pos the text's left edge, so headings of different length line up at the
// same x.
void Caption(Builder& b, Node* parent, const std::string& text, Vec2 pos) {
  b.Label(parent, text, 30, pos, TextLanguage::English, 5, kCaption, Pivot::Left);
}

// Sprites stay at depth 0 and labels at 5, so each label shows over the sprite at the same spot
// without being its child.
void BuildSprites(Builder& b, Node* root) {
  Caption(b, root, "Simple and sliced sprites", {-520, 790});
  b.Sprite(root, "ui_star", Type::Simple, 120, 120, {-440, 680});
  b.Sprite(root, "ui_circle", Type::Simple, 120, 120, {-300, 680});
  b.Sprite(root, "ui_panel", Type::Sliced, 300, 150, {-40, 680});
  b.Label(root, "ui_panel 300x150", 28, {-40, 680}, TextLanguage::English, 5, kInk);
  b.Sprite(root, "ui_frame", Type::Sliced, 300, 150, {330, 680});
  b.Label(root, "ui_frame", 28, {330, 680}, TextLanguage::English);

  b.Sprite(root, "ui_button", Type::Sliced, 340, 120, {-350, 520});
  UILabel* play = b.Label(root, "PLAY", 56, {-350, 526}, TextLanguage::English);
  play->effectStyle = UILabel::Effect::Outline8;
  play->effectColor = {0.45f, 0.08f, 0.03f, 1};
  play->effectDistance = {3, 3};
  b.Sprite(root, "ui_panel", Type::Sliced, 160, 100, {-60, 520}, 0, {0.75f, 0.9f, 1, 1});
  b.Label(root, "OK", 44, {-60, 524}, TextLanguage::English, 5, kInk);
  b.Sprite(root, "ui_checkbox_off", Type::Simple, 88, 88, {120, 520});
  b.Sprite(root, "ui_checkbox_on", Type::Simple, 88, 88, {230, 520});
  b.Sprite(root, "ui_button", Type::Sliced, 80, 80, {360, 520}, 0, {1, 0.85f, 0.3f, 1});  // smaller than its borders
  b.Label(root, "80px", 24, {460, 520}, TextLanguage::English, 5, kCaption);
}

// The bars and the radial samples keep fixed amounts; only the three circles handed to sweep
// change after the build.
void BuildFills(Builder& b, Node* root, FillSweep* sweep) {
  Caption(b, root, "Filled sprites: horizontal, vertical, radial", {-520, 420});
  const float amounts[3] = {0.25f, 0.6f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    // Rows are 64 apart, at 360, 296 and 232; the inverted bar below continues the step at 168.
    const float y = 360.f - static_cast<float>(i) * 64.f;
    b.Sprite(root, "ui_bar_bg", Type::Sliced, 600, 48, {-220, y});
    // 12 units smaller than the background each way, which leaves a rim of 6, and one depth higher
    // so that it isn't covered.
    UISprite* fill = b.Sprite(root, "ui_bar_fill", Type::Filled, 588, 36, {-220, y}, 1);
    fill->fillAmount = amounts[i];
    b.Label(root, std::to_string(static_cast<int>(amounts[i] * 100)) + "%", 28, {110, y}, TextLanguage::English, 5,
            kCaption, Pivot::Left);
  }
  UISprite* inv = b.Sprite(root, "ui_bar_fill", Type::Filled, 588, 36, {-220, 168}, 1);
  inv->fillAmount = 0.4f;
  inv->invert = true;
  b.Label(root, "inverted 40%", 28, {110, 168}, TextLanguage::English, 5, kCaption, Pivot::Left);

  // One row per radial sample. The amount is a share of the shape's own sweep: 0.65 of 360 degrees
  // is 234, and 0.7 of 180 is 126.
  struct R {
    Fill dir;
    float amount;
    float x;
    const char* name;
  } radial[] = {{Fill::Radial360, 0.65f, 300, "360"}, {Fill::Radial180, 0.7f, 470, "180"}};
  for (const R& r : radial) {
    UISprite* c = b.Sprite(root, "ui_circle", Type::Filled, 140, 140, {r.x, 300});
    c->fillDirection = r.dir;
    c->fillAmount = r.amount;
    b.Label(root, std::string("radial ") + r.name, 24, {r.x, 212}, TextLanguage::English, 5, kCaption);
  }
  // Here the full amount is a quarter turn, so 0.5 shows 45 degrees.
  UISprite* q = b.Sprite(root, "ui_star", Type::Filled, 110, 110, {300, 110});
  q->fillDirection = Fill::Radial90;
  q->fillAmount = 0.5f;
  UISprite* v = b.Sprite(root, "ui_star", Type::Filled, 110, 110, {450, 110});
  v->fillDirection = Fill::Vertical;
  v->fillAmount = 0.6f;
  b.Label(root, "radial 90   vertical", 24, {375, 40}, TextLanguage::English, 5, kCaption);

  // Live: these sweep with time.
  for (int i = 0; i < 3; ++i) {
    // No amount is set, because the sweep overwrites it on each update. The order of adding
    // decides the phase. The sweep sits on the root, so it goes on while this page is hidden.
    UISprite* s = b.Sprite(root, "ui_circle", Type::Filled, 90, 90, {-460.f + static_cast<float>(i) * 110.f, 90});
    s->fillDirection = i == 0 ? Fill::Radial360 : i == 1 ? Fill::Horizontal : Fill::Vertical;
    sweep->sprites.push_back(s);
  }
  b.Label(root, "animated", 24, {-350, 30}, TextLanguage::English, 5, kCaption);

  // A standalone texture (built from resources/Art/Textures) in a UITexture widget.
  Node* thumb = root->AddChild("Texture");
  thumb->localPosition = {20, 100, 0};
  auto* tex = thumb->AddComponent<UITexture>();
  // Loaded by its own name, with no atlas involved, so this sample can show even when the UI atlas
  // is missing.
  tex->mainTexture = UITexture::LoadTexture("bg_top_01");
  tex->SetDimensions(216, 84);
  b.Label(root, "UITexture", 24, {20, 30}, TextLanguage::English, 5, kCaption);
}

// Each label is given the language of its text, since the three scripts appear side by side and
// the text alone doesn't select one.
void BuildTexts(Builder& b, Node* root) {
  Caption(b, root, "Labels: three languages, wrapping, effects", {-520, -40});
  b.Label(root, "English: Put out the fire!", 44, {-520, -100}, TextLanguage::English, 5, Color::white(), Pivot::Left);
  b.Label(root, "日本語：火を消そう！消防車が出動", 44, {-520, -160}, TextLanguage::Japanese, 5, {1, 0.9f, 0.6f, 1},
          Pivot::Left);
  b.Label(root, "한국어: 불을 끄세요! 소방차 출동", 44, {-520, -220}, TextLanguage::Korean, 5, {0.7f, 1, 0.8f, 1},
          Pivot::Left);

  b.Sprite(root, "ui_panel", Type::Sliced, 500, 220, {-270, -370});
  // The panel is 500x220 around (-270, -370), so its top left corner is (-520, -260). Starting 15
  // units inside it with a width of 470 leaves the same margin of 15 on the right. The Korean
  // paragraph repeats the sum around x = 270.
  b.Paragraph(root,
              "道路のタイルをすべらせて、消防車から燃えているビルまで一本の道をつなげましょう。星を三つ集めるとパーフェクト。",
              32, {-505, -275}, 470, TextLanguage::Japanese, kInk);
  b.Sprite(root, "ui_panel", Type::Sliced, 500, 220, {270, -370});
  b.Paragraph(root, "도로 타일을 밀어서 소방차와 불타는 건물 사이에 길을 이어 주세요. 별 세 개를 모으면 퍼펙트입니다.", 32,
              {35, -275}, 470, TextLanguage::Korean, kInk);

  UILabel* outline = b.Label(root, "Outline", 48, {-400, -570}, TextLanguage::English, 5, {1, 0.85f, 0.2f, 1});
  outline->effectStyle = UILabel::Effect::Outline;
  outline->effectColor = {0.5f, 0.1f, 0, 1};
  outline->effectDistance = {3, 3};
  // Mixes three scripts under a single language setting, unlike the labels above.
  UILabel* shadow = b.Label(root, "影 Shadow 그림자", 48, {-60, -570}, TextLanguage::Japanese);
  shadow->effectStyle = UILabel::Effect::Shadow;
  shadow->effectColor = {0, 0, 0, 0.8f};
  shadow->effectDistance = {4, 4};
  b.Sprite(root, "ui_frame", Type::Sliced, 320, 150, {350, -570}, 0, {0.6f, 0.7f, 0.9f, 1});
  const TextAlignment aligns[3] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
  const char* names[3] = {"left", "centre", "right"};
  for (int i = 0; i < 3; ++i) {
    // Alignment only shows when a label is wider than its text, so the free resizing is switched
    // off and the width fixed at 270. The lines sit at -524, -570 and -616, evenly around the
    // frame's centre.
    UILabel* l = b.Label(root, names[i], 30, {350, -524.f - static_cast<float>(i) * 46.f}, TextLanguage::English, 5,
                         Color::white());
    l->overflow = UILabel::Overflow::ResizeHeight;
    l->alignment = aligns[i];
    l->width = 270;
  }
}

void BuildPanels(Builder& b, Node* root) {
  Caption(b, root, "Soft clipping", {-520, -685});
  b.Sprite(root, "ui_frame", Type::Sliced, 500, 230, {-270, -832}, 0, {0.6f, 0.7f, 0.9f, 1});
  // Depth 2 draws this panel over the frame, which belongs to the content panel at 0. It has the
  // frame's centre, so the two must be moved together.
  Node* clip = b.Panel(root, "ClipPanel", 2);
  clip->localPosition = {-270, -832, 0};
  auto* cp = clip->GetComponent<UIPanel>();
  cp->clipping = UIClipping::SoftClip;
  // Leaves 20 units to the frame on each side. The stars' centres run from -300 to 300 and from
  // 100 to -100, past the half size of 230 by 95, so the outer ones are cut or faded at the edges.
  cp->clipSize = {460, 190};
  cp->clipSoftness = {40, 24};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 6; ++col)
      b.Sprite(clip, "ui_star", Type::Simple, 96, 96,
               {-300.f + static_cast<float>(col) * 120.f, 100.f - static_cast<float>(row) * 100.f});
  b.Label(clip, "This text runs past the clip edge", 36, {40, -20}, TextLanguage::English, 5, Color::white());

  Caption(b, root, "Panel alpha 1.0 / 0.5; draw order", {40, -685});
  for (int k = 0; k < 2; ++k) {
    // The same button and label are built twice, with the alpha on the panel only, so the
    // difference comes from the panel passing its alpha on.
    Node* p = b.Panel(root, k == 0 ? "Opaque" : "HalfAlpha", 1, k == 0 ? 1.f : 0.5f);
    p->localPosition = {110.f + static_cast<float>(k) * 150.f, -765, 0};
    b.Sprite(p, "ui_button", Type::Sliced, 130, 100, {0, 0});
    b.Label(p, k == 0 ? "1.0" : "0.5", 36, {0, 4}, TextLanguage::English);
  }
  // Equal depths: hierarchy order decides (red, then green, then blue on top); the white
  // one comes first in the hierarchy but has a higher depth, so it is drawn last.
  Node* order = b.Panel(root, "Order", 1);
  order->localPosition = {360, -872, 0};
  b.Sprite(order, "ui_white", Type::Simple, 100, 100, {85, 15}, 1, {1, 1, 1, 1});
  // The centres run from (-90, 10) over (-40, -10) to (10, -30). With sides of 100, neighbours
  // overlap by half their width, which makes the draw order visible. The white square starts at x
  // = 35 and overlaps the blue one, which ends at 60.
  const Color cols[3] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.95f, 1}};
  for (int i = 0; i < 3; ++i)
    b.Sprite(order, "ui_white", Type::Simple, 100, 100, {-90.f + static_cast<float>(i) * 50.f, 10.f - static_cast<float>(i) * 20.f},
             0, cols[i]);
  // A hook draws a marker right after the blue square, under the white one.
  UIWidget* blue = order->GetChild(order->childCount() - 1)->GetComponent<UIWidget>();
  // The square is found as the last child, so a widget added to this panel after the loop would
  // get the marker instead. The hook captures nothing and takes the widget from the context, so it
  // can't hold a stale pointer.
  blue->onAfterDraw = [](UIDrawContext& ctx) {
    const auto corners = ctx.widget.worldCorners();
    Vec2 sc[4];
    Vec2 c;
    // Adding a quarter of each corner gives the centre. Corners are converted to screen space
    // first, so the marker follows the square's position and scale.
    for (int i = 0; i < 4; ++i) c += (sc[i] = ctx.WorldToScreen(corners[i])) * 0.25f;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      // Takes the middle of each edge and pulls it to 45% of its distance from the centre, which
      // gives a diamond. In a square of side 100 its points lie 22.5 from the centre. The modulo
      // joins the last corner to the first.
      const Vec2 mid = (sc[i] + sc[(i + 1) % 4]) * 0.5f;
      const Vec2 p = c + (mid - c) * 0.45f;
      v[i] = {p.x, p.y, {255, 230, 40, 255}, 0, 0};
    }
    ctx.AddScreenPolygon(nullptr, v, 4);
  };
}

// The second page: things to touch.
struct TouchPage {
  // Set after the handlers that write to it are registered. They reach it through the struct when
  // they run, so capturing this pointer by value in BuildList would keep a null.
  UILabel* status = nullptr;
  UILabel* taps = nullptr;
  UIScrollView* list = nullptr;
  UIInput* field = nullptr;
  int tapCount = 0;
};

// Owns the touch page's state for as long as the scene lives; the handlers point into it.
struct GalleryTouchPage : Component {
  TouchPage t;
};

// Takes the state by reference and its row handlers keep that reference, so t must outlive the
// list; a local TouchPage would not do.
void BuildList(Builder& b, Node* page, TouchPage& t) {
  Caption(b, page, "Scrolling list: drag, fling, wheel", {-520, 790});
  b.Sprite(page, "ui_frame", Type::Sliced, 520, 690, {-260, 400}, 0, {0.6f, 0.7f, 0.9f, 1});
  // Has the frame's centre and a higher panel depth, so the rows are drawn over the frame and
  // clipped 20 units inside its sides.
  Node* list = b.Panel(page, "List", 3);
  list->localPosition = {-260, 400, 0};
  auto* clip = list->GetComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  clip->clipSize = {480, 640};
  clip->clipSoftness = {0, 16};
  t.list = list->AddComponent<UIScrollView>();
  t.list->movement = UIScrollView::Movement::Vertical;
  const Color tints[2] = {{1, 1, 1, 1}, {0.82f, 0.9f, 1, 1}};
  // Rows are 96 high and 110 apart, leaving gaps of 14. The clip's top is at 320 and its soft edge
  // takes 16, and the first row's top is 256 + 48 = 304, right below the fade. The last row's
  // centre is at -2934, far outside the clip, so the list has to scroll.
  for (int i = 0; i < 30; ++i) {
    // The first row's top meets the clip's top, inside its soft edge.
    UISprite* row = b.Sprite(list, "ui_panel", Type::Sliced, 440, 96, {0, 256.f - 110.f * static_cast<float>(i)}, 0,
                             tints[i % 2]);
    row->node()->SetName("Row " + std::to_string(i + 1));
    // The collider makes the row touchable, the drag component passes a drag on to the scroll
    // view, and the button answers a tap. A row without the drag part would block scrolling where
    // it is touched.
    row->node()->AddComponent<UICollider>();
    row->node()->AddComponent<UIDragScrollView>();
    auto* button = row->node()->AddComponent<UIButton>();
    // Keeps the row at full size while pressed, so it doesn't shrink each time a drag starts on
    // it.
    button->pressedScale = 1;
    // The index is copied because the loop variable is gone by the time of a tap.
    button->onClick.push_back([&t, i] { t.status->text = "Row " + std::to_string(i + 1) + " tapped"; });
    b.Sprite(row->node(), "ui_star", Type::Simple, 64, 64, {-170, 0}, 1);
    b.Label(row->node(), "Row " + std::to_string(i + 1), 40, {-110, 2}, TextLanguage::English, 2, kInk, Pivot::Left);
  }
}

// The counter label is created after the button that updates it, which works because the handler
// reads t.taps at the tap.
void BuildButtons(Builder& b, Node* page, TouchPage& t) {
  Caption(b, page, "Buttons", {60, 790});
  b.Button(page, "Tap me", 360, 110, {290, 680}, [&t] {
    // Counts before printing, so the first tap shows 1.
    t.taps->text = "Taps: " + std::to_string(++t.tapCount);
    t.status->text = "Button tapped";
  });
  t.taps = b.Label(page, "Taps: 0", 40, {290, 585}, TextLanguage::English, 5, kCaption);
  UISprite* star = b.Sprite(page, "ui_star", Type::Simple, 150, 150, {290, 290});
  // The button below keeps a plain pointer to this tween, so the star must stay as long as the
  // button does; both belong to the same page.
  auto* bounce = star->node()->AddComponent<TweenScale>();
  bounce->from = {0.4f, 0.4f, 1};
  bounce->to = {1, 1, 1};
  bounce->method = UITweener::Method::BounceOut;
  bounce->duration = 0.8f;
  b.Button(page, "Bounce", 360, 110, {290, 460}, [bounce] {
    // Goes back to the start first, so each press replays the whole bounce, even in the middle of
    // one. Without it, a finished tween would already be at its end.
    bounce->ResetToBeginning();
    bounce->PlayForward();
  }, {1, 0.85f, 0.3f, 1});
}

// Return and the Submit button lead to the same onSubmit handler, so the greeting is written in
// one place.
void BuildField(Builder& b, Node* page, TouchPage& t) {
  Caption(b, page, "Text field: tap, type, Return or Submit", {-520, 20});
  UISprite* box = b.Sprite(page, "ui_panel", Type::Sliced, 640, 100, {-200, -60}, 1);
  box->node()->SetName("NameField");
  box->node()->AddComponent<UICollider>();
  t.field = box->node()->AddComponent<UIInput>();
  // The input shows its text through this label, which therefore starts empty. The box is 640
  // wide, so -295 leaves 25 units to its left edge.
  t.field->label = b.Label(box->node(), "", 44, {-295, 2}, TextLanguage::English, 3, kInk, Pivot::Left);
  t.field->defaultText = "Type your name";
  t.field->activeTextColor = kInk;
  t.field->savedAs = "GalleryName";
  t.field->characterLimit = 20;
  // Reads the value through the static current field, so this handler depends on being run by a
  // submit and not called directly.
  t.field->onSubmit.push_back([&t] { t.status->text = "Hello, " + UIInput::current->value() + "!"; });
  // Copied to a local so that the button's handler keeps the field itself and needs no reference
  // to t.
  UIInput* field = t.field;
  b.Button(page, "Submit", 300, 100, {340, -60}, [field] { field->Submit(); });
}

// No handler starts these tweens; they are left to run by themselves. PingPong ones travel back
// the way they came, while Loop ones jump to their start.
void BuildTweens(Builder& b, Node* page) {
  Caption(b, page, "Tweens: position, scale, rotation, alpha, colour", {-520, -200});
  UISprite* mover = b.Sprite(page, "ui_star", Type::Simple, 90, 90, {-440, -290});
  auto* tp = mover->node()->AddComponent<TweenPosition>();
  // Matches the sprite's own position, so the star doesn't jump when the tween takes over. A new
  // place for the sprite needs new end points too.
  tp->from = {-440, -290, 0};
  tp->to = {440, -290, 0};
  tp->style = UITweener::Style::PingPong;
  tp->method = UITweener::Method::EaseInOut;
  tp->duration = 2;
  UISprite* pulse = b.Sprite(page, "ui_circle", Type::Simple, 130, 130, {-300, -460}, 0, {1, 0.5f, 0.3f, 1});
  auto* ts = pulse->node()->AddComponent<TweenScale>();
  ts->from = {0.5f, 0.5f, 1};
  ts->to = {1.1f, 1.1f, 1};
  ts->style = UITweener::Style::PingPong;
  ts->duration = 0.9f;
  UISprite* spinner = b.Sprite(page, "ui_star", Type::Simple, 130, 130, {0, -460});
  auto* tr = spinner->node()->AddComponent<TweenRotation>();
  // A whole turn ends in the orientation it began with, so the jump of the loop can't be seen. The
  // negative angle turns the star clockwise, once in 3 seconds.
  tr->to = {0, 0, -360};
  tr->style = UITweener::Style::Loop;
  tr->duration = 3;
  UISprite* bar = b.Sprite(page, "ui_bar_fill", Type::Sliced, 200, 36, {330, -460});
  auto* grow = bar->node()->AddComponent<TweenScale>();
  // Only x changes: the 200 wide bar grows from 40 to 240 and then snaps back, which shows the
  // Loop style plainly.
  grow->from = {0.2f, 1, 1};
  grow->to = {1.2f, 1, 1};
  grow->style = UITweener::Style::Loop;
  grow->method = UITweener::Method::EaseOut;
  grow->duration = 1.5f;
  UISprite* fade = b.Sprite(page, "ui_circle", Type::Simple, 90, 90, {-450, -460});
  auto* ta = fade->node()->AddComponent<TweenAlpha>();
  ta->from = 1;
  ta->to = 0.1f;
  ta->style = UITweener::Style::PingPong;
  ta->duration = 1.2f;
  UISprite* shade = b.Sprite(page, "ui_star", Type::Simple, 90, 90, {-150, -460});
  auto* tc = shade->node()->AddComponent<TweenColor>();
  tc->from = {1, 1, 1, 1};
  tc->to = {1, 0.3f, 0.2f, 1};
  tc->style = UITweener::Style::PingPong;
  tc->duration = 1;
}

// The image-font digits, each drawn as its three layers: outline, tinted stroke, glyph.
void BuildDigits(Builder& b, Node* page) {
  Caption(b, page, "Digits atlas: outline, stroke, glyph", {-520, -600});
  auto font = UIAtlas::Get("Font");
  // Without the font atlas only the caption remains, and the rest of the page is still built.
  if (!font) return;
  for (int d = 0; d <= 9; ++d) {
    // For d = 3 the layers are indi_block_count_3_outline, indi_block_count_3_strok and
    // indi_block_count_3. The suffixes are part of the sprite names, so their spelling has to
    // match the atlas.
    const std::string n = "indi_block_count_" + std::to_string(d);
    const Vec2 pos{-450.f + 100.f * static_cast<float>(d), -700};
    const char* suffix[3] = {"_outline", "_strok", ""};
    const Color colour[3] = {Color::white(), {1, 0.35f, 0.2f, 1}, Color::white()};
    for (int layer = 0; layer < 3; ++layer) {
      // The layer number is also the depth: the outline lies at 0, the stroke at 1 and the glyph
      // on top at 2. All three share one size and position so that they line up.
      UISprite* s = b.Sprite(page, n + suffix[layer], Type::Simple, 80, 96, pos, layer, colour[layer]);
      // The builder assigned the UI atlas, which has to be replaced for these names to be looked
      // up in the font atlas.
      s->atlas = font;
    }
  }
}

}  // namespace

// The scope object comes first and lasts until the return, so all nodes are created within it.
// Returns the UI root; the "Dev" node is created beside it, not below it.
Node* BuildGalleryScene(Scene& scene) {
  Scene::BuildScope scope(scene);
  Node* rootNode = scene.CreateNode("UI Root");
  rootNode->AddComponent<UIRoot>();
  Builder b;
  // Only reports the problem. Building goes on with a null atlas in the sprites, and the labels
  // and the textures don't depend on it.
  if (!b.atlas) Debug::LogError("[GalleryScene] the UI atlas is missing; build the art first");

  // Background: a gradient texture made here, wide and tall enough for any screen shape.
  std::vector<uint8_t> px(2 * 256 * 4);
  // Both columns of a row get the same colour, so the picture changes only along y. It runs from
  // (18, 30, 60) at y = 0 to (49, 72, 123) at y = 255, which stays within a byte.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 2; ++x) {
      uint8_t* p = &px[static_cast<size_t>(y * 2 + x) * 4];
      p[0] = static_cast<uint8_t>(18 + y / 8);
      p[1] = static_cast<uint8_t>(30 + y / 6);
      p[2] = static_cast<uint8_t>(60 + y / 4);
      p[3] = 255;
    }
  Node* bg = rootNode->AddChild("Background");
  auto* tex = bg->AddComponent<UITexture>();
  // The pixels are moved into the texture, so px must not be read after this.
  tex->mainTexture = Texture::FromPixels(2, 256, std::move(px), "gallery_bg");
  tex->SetDimensions(4000, 4000);
  tex->depth = -10;

  // The content panel is at 0 and the header and tabs are at 5, above the clip panel at 2 and the
  // list at 3, so page content can't cover them.
  Node* content = b.Panel(rootNode, "Content", 0);
  UILabel* title = b.Label(b.Panel(rootNode, "Header", 5), "Widget gallery", 64, {0, 880}, TextLanguage::English, 5, Color::white());
  title->effectStyle = UILabel::Effect::Outline8;
  title->effectColor = {0.9f, 0.3f, 0.1f, 1};
  title->effectDistance = {3, 3};

  auto* sweep = rootNode->AddComponent<FillSweep>();
  // The frame-time readout, on as in a development scene.
  Node* dev = scene.CreateNode("Dev");
  // The flag is set before the two readout components are added, so they find it on however early
  // they read it.
  dev->AddComponent<Const>()->isShowFPS = true;
  dev->AddComponent<FPSDisplay>();
  dev->AddComponent<FPSReadout>();
  BuildSprites(b, content);
  BuildFills(b, content, sweep);
  BuildTexts(b, content);
  BuildPanels(b, content);

  // The touch page, behind a pair of tabs beside the title.
  rootNode->AddComponent<UICamera>();
  Node* touch = b.Panel(rootNode, "Touch", 0);
  // Placed on the root, not on the touch node. The builders below pass references to its member to
  // their handlers, so it has to stay in place while the page is switched off and on.
  auto* page = rootNode->AddComponent<GalleryTouchPage>();
  BuildList(b, touch, page->t);
  BuildButtons(b, touch, page->t);
  BuildField(b, touch, page->t);
  BuildTweens(b, touch);
  BuildDigits(b, touch);
  page->t.status = b.Label(touch, "Tap a row, a button or the field", 40, {0, -850}, TextLanguage::English, 5,
                           {1, 0.9f, 0.5f, 1});
  // Done after the page is complete. It leaves the scene in the same state as select(false), so no
  // tab has to be pressed at the start.
  touch->SetActive(false);
  Node* tabs = b.Panel(rootNode, "Tabs", 5);
  // Holds copies of three pointers and is itself copied into both tab handlers, so it doesn't
  // depend on this function's locals. Exactly one page is active after each call.
  auto select = [content, touch, page](bool touching) {
    content->SetActive(!touching);
    touch->SetActive(touching);
    // Runs after the page is activated, so the reset works on an active list. Each visit starts at
    // the first row.
    if (touching) page->t.list->ResetPosition();
  };
  b.Button(tabs, "Draw", 170, 80, {265, 880}, [select] { select(false); });
  b.Button(tabs, "Touch", 170, 80, {445, 880}, [select] { select(true); }, {1, 0.85f, 0.3f, 1});
  // Moved left from x = 0, because the tabs take the space from x = 180 to 530.
  title->node()->localPosition = {-120, 880, 0};
  return rootNode;
}

}  // namespace firelane
