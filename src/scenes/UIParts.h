#pragma once
// The building blocks the screens' builders share: sprites, keyed labels, buttons, tweens and
// anchors, each made on a new child with the settings the screens use everywhere.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UITweener.h"

namespace engine {
class Node;
class UIButton;
class UILabel;
class UISprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace firelane::parts {

// The look of text over art: white with a dark outline reads on every pack.
inline constexpr engine::Color TextDark{0.16f, 0.09f, 0.06f, 1};

engine::UISprite* Sprite(engine::Node* parent, const std::string& name, const std::string& atlas,
                         const std::string& sprite, int width, int height, int depth, engine::Vec3 pos = {});
engine::UISprite* Sliced(engine::Node* parent, const std::string& name, const std::string& atlas,
                         const std::string& sprite, int width, int height, int depth, engine::Vec3 pos = {});
// A label whose text is the string key's (with a localizer on its node); key 0 leaves it unkeyed.
engine::UILabel* Label(engine::Node* parent, const std::string& name, int key, int fontSize, int depth,
                       engine::Vec3 pos = {}, int width = 0);
// The outlined look for text drawn straight over art.
void Outline(engine::UILabel* label, engine::Color color = TextDark, float thickness = 3);
// A touch area of the given size on the node with a button running onClick.
engine::UIButton* Clickable(engine::Node* node, int width, int height, std::function<void()> onClick);
// A sliced primary (warm) or secondary (cool) button with a keyed caption.
engine::UIButton* TextButton(engine::Node* parent, const std::string& name, int key, bool primary, int width,
                             int height, int depth, engine::Vec3 pos, std::function<void()> onClick);
// A round button with an icon from the UI atlas.
engine::UIButton* IconButton(engine::Node* parent, const std::string& name, const std::string& icon, int depth,
                             engine::Vec3 pos, std::function<void()> onClick, int size = 140);

engine::TweenScale* Scale(engine::Node* node, engine::Vec3 from, engine::Vec3 to, float duration, float delay = 0,
                          engine::UITweener::Method method = engine::UITweener::Method::EaseOut,
                          engine::UITweener::Style style = engine::UITweener::Style::Once);
engine::TweenAlpha* Alpha(engine::Node* node, float from, float to, float duration, float delay = 0,
                          engine::UITweener::Style style = engine::UITweener::Style::Once);
engine::TweenPosition* Move(engine::Node* node, engine::Vec3 from, engine::Vec3 to, float duration, float delay = 0,
                            engine::UITweener::Method method = engine::UITweener::Method::EaseInOut);

engine::UIAnchor* Anchor(engine::Node* node, engine::UIAnchor::Side side, engine::Vec2 offset = {});

// The banner's strip at the bottom: this tall on a screen 1080 wide (taller where the screen's
// corners are cut), growing with a wider one (the banner keeps its share of the width).
inline constexpr float BannerBarHeight = 170;
inline constexpr float BannerNotchBarHeight = 230;
// What the strip shown has over the plain strip on a 1080-wide screen, on a screen this wide.
float BannerGrowth(float width);
// An anchor above the banner: its offset also takes what the strip grew by.
engine::UIAnchor* AnchorAboveBanner(engine::Node* node, engine::UIAnchor::Side side, engine::Vec2 offset);

}  // namespace firelane::parts
