#pragma once
// A widget showing one sprite of an atlas: simple (stretched), sliced (nine parts, the borders
// keep their pixel size) or filled (a part shown by fillAmount in a direction).
#include <memory>
#include <string>

#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"

namespace engine {

class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Filled };
  // Horizontal fills from the left, Vertical from the bottom; the radial ones sweep
  // clockwise: Radial90 around the bottom-left corner from the top, Radial180 around the
  // bottom middle from the left, Radial360 around the centre from the top. invert reverses.
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<UIAtlas> atlas;
  std::string spriteName;
  Type type = Type::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;
  bool invert = false;
  bool fillCenter = true;  // sliced: draw the middle part

  const UISpriteData* GetAtlasSprite() const;
  void MakePixelPerfect() override;
  void OnFill(UIGeometry& geometry, const UIFillContext& context) override;

 private:
  void FillSimple(UIGeometry& g, const Rect& r, const UISpriteData& s) const;
  void FillSliced(UIGeometry& g, const Rect& r, const UISpriteData& s) const;
  void FillFilled(UIGeometry& g, const Rect& r, const UISpriteData& s) const;
  void FillRadial(UIGeometry& g, const Rect& r, const UISpriteData& s) const;

  // The last lookup, so a frame does not search the atlas by name for every sprite.
  mutable const UIAtlas* m_cachedAtlas = nullptr;
  mutable std::string m_cachedName;
  mutable const UISpriteData* m_cachedSprite = nullptr;
};

}  // namespace engine
