/*
 * Supplies the building blocks from which screens are put together: sprites, labels, buttons,
 * tweens and anchors. Each maker returns the component it added, so the caller can adjust it
 * further, and the buttons are composed from the simpler helpers. Tweens come back disabled and
 * wait to be started. The last two functions keep widgets clear of the ad banner as its height
 * changes.
 */
#include "scenes/UIParts.h"

#include <algorithm>

#include "ads/AdBackgroundManager.h"
#include "localization/ExLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

using namespace engine;

namespace firelane::parts {

UISprite* Sprite(Node* parent, const std::string& name, const std::string& atlas, const std::string& sprite, int width,
                 int height, int depth, Vec3 pos) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  auto* s = n->AddComponent<UISprite>();
  s->atlas = UIAtlas::Get(atlas);
  s->spriteName = sprite;
  s->SetDimensions(width, height);
  s->depth = depth;
  return s;
}

UISprite* Sliced(Node* parent, const std::string& name, const std::string& atlas, const std::string& sprite, int width,
                 int height, int depth, Vec3 pos) {
  UISprite* s = Sprite(parent, name, atlas, sprite, width, height, depth, pos);
  s->type = UISprite::Type::Sliced;
  return s;
}

// A positive width gives a fixed box with room for two lines, for example 88 high at font size 40.
// Zero or less lets the label grow with its text.
UILabel* Label(Node* parent, const std::string& name, int key, int fontSize, int depth, Vec3 pos, int width) {
  Node* n = parent->AddChild(name);
  n->localPosition = pos;
  auto* l = n->AddComponent<UILabel>();
  l->fontSize = fontSize;
  l->depth = depth;
  if (width > 0) {
    // Long texts in another language shrink to the space the layout gives them.
    l->overflow = UILabel::Overflow::ShrinkContent;
    l->SetDimensions(width, fontSize * 2 + 8);
    l->maxLineCount = 2;
  } else {
    l->overflow = UILabel::Overflow::ResizeFreely;
  }
  auto* loc = n->AddComponent<ExLocalize>();
  // Without a positive key the component is still added, so a key can be set on it later.
  if (key > 0) loc->m_key = std::to_string(key);
  return l;
}

void Outline(UILabel* label, Color color, float thickness) {
  label->effectStyle = UILabel::Effect::Outline8;
  label->effectColor = color;
  label->effectDistance = {thickness, thickness};
}

// The touch area is given in full here and doesn't follow later changes to the sprite's size.
UIButton* Clickable(Node* node, int width, int height, std::function<void()> onClick) {
  node->AddComponent<UICollider>()->size = {static_cast<float>(width), static_cast<float>(height)};
  auto* b = node->AddComponent<UIButton>();
  b->pressedScale = 0.92f;
  // An empty handler is left out, because calling an empty std::function throws. The caller can
  // add one to the returned button.
  if (onClick) b->onClick.push_back(std::move(onClick));
  return b;
}

UIButton* TextButton(Node* parent, const std::string& name, int key, bool primary, int width, int height, int depth,
                     Vec3 pos, std::function<void()> onClick) {
  UISprite* bg = Sliced(parent, name, "UI", primary ? "btn_primary" : "btn_secondary", width, height, depth, pos);
  UIButton* b = Clickable(bg->node(), width, height, std::move(onClick));
  // The font is two fifths of the height, so 130 gives 52. The caption keeps 60 of the width free;
  // at a width of 60 or less, Label would take its free-growing branch.
  UILabel* caption = Label(bg->node(), "Label", key, height * 2 / 5, depth + 1, {0, 4, 0}, width - 60);
  Outline(caption, primary ? Color{0.45f, 0.12f, 0.05f, 1} : Color{0.08f, 0.16f, 0.32f, 1});
  return b;
}

UIButton* IconButton(Node* parent, const std::string& name, const std::string& icon, int depth, Vec3 pos,
                     std::function<void()> onClick, int size) {
  UISprite* bg = Sprite(parent, name, "UI", "btn_round", size, size, depth, pos);
  // Keeps the icon at 96 for a base of 140. Multiplying first matters, since 96 / 140 alone is 0
  // in integers; a size of 100 gives 68.
  Sprite(bg->node(), "Icon", "UI", icon, size * 96 / 140, size * 96 / 140, depth + 1);
  return Clickable(bg->node(), size, size, std::move(onClick));
}

TweenScale* Scale(Node* node, Vec3 from, Vec3 to, float duration, float delay, UITweener::Method method,
                  UITweener::Style style) {
  auto* t = node->AddComponent<TweenScale>();
  t->from = from;
  t->to = to;
  t->duration = duration;
  t->delay = delay;
  t->method = method;
  t->style = style;
  t->ignoreTimeScale = false;
  // Left disabled so that the animation doesn't run as soon as the node is built; whoever wants it
  // must enable it. Alpha and Move do the same.
  t->SetEnabled(false);
  return t;
}

// Takes a style but no method, so the easing stays at the tween's default.
TweenAlpha* Alpha(Node* node, float from, float to, float duration, float delay, UITweener::Style style) {
  auto* t = node->AddComponent<TweenAlpha>();
  t->from = from;
  t->to = to;
  t->duration = duration;
  t->delay = delay;
  t->style = style;
  t->ignoreTimeScale = false;
  t->SetEnabled(false);
  return t;
}

// Takes a method but no style, so the repeat behaviour stays at the tween's default.
TweenPosition* Move(Node* node, Vec3 from, Vec3 to, float duration, float delay, UITweener::Method method) {
  auto* t = node->AddComponent<TweenPosition>();
  t->from = from;
  t->to = to;
  t->duration = duration;
  t->delay = delay;
  t->method = method;
  t->ignoreTimeScale = false;
  t->SetEnabled(false);
  return t;
}

UIAnchor* Anchor(Node* node, UIAnchor::Side side, Vec2 offset) {
  auto* a = node->AddComponent<UIAnchor>();
  a->side = side;
  a->offset = offset;
  return a;
}

// Returns how much taller the banner is than BannerBarHeight. Widths up to 1080 count as scale 1,
// so without a notch the result is 0; at 1440 it is a third of BannerBarHeight. A missing banner
// manager counts as no notch.
float BannerGrowth(float width) {
  const AdBackgroundManager* strip = AdBackgroundManager::Inst();
  const bool notch = strip && strip->m_goNotch && strip->m_goNotch->activeSelf();
  const float height = notch ? BannerNotchBarHeight : BannerBarHeight;
  return height * std::max(1.f, width / 1080.f) - BannerBarHeight;
}

UIAnchor* AnchorAboveBanner(Node* node, UIAnchor::Side side, Vec2 offset) {
  UIAnchor* a = Anchor(node, side, offset);
  // Width and notch are read when the anchor calls this, not when the node is built. The fixed
  // offset can thus be written for the plain bar, where the growth is 0.
  a->offsetFor = [](const Rect& area) { return Vec2{0, BannerGrowth(area.width)}; };
  return a;
}

}  // namespace firelane::parts
