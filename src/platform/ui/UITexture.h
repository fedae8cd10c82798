#pragma once
// A widget showing a whole texture (or the uvRect part of it): backgrounds, render targets.
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
 public:
  std::shared_ptr<Texture> mainTexture;
  Rect uvRect{0, 0, 1, 1};  // x, y from the top-left, in 0..1

  // "Textures/<name>.webp" or ".png" from the resource roots, shared between widgets; null when missing.
  static std::shared_ptr<Texture> LoadTexture(const std::string& name);
  void MakePixelPerfect() override;
  void OnFill(UIGeometry& geometry, const UIFillContext& context) override;
};

}  // namespace engine
