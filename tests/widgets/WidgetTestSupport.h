/*
 * Supplies the widget tests with label parts that need no files on disk. CharTemplate takes the
 * atlas that DigitsAtlas returns and gives it to each layer it makes.
 */
#pragma once
// An image-font atlas in memory (digits 40 x 50, outlines 44 x 54 and 48 x 58) and a character
// template with its three layers.
#include "TestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "widgets/UIImageChar.h"

namespace widgettest {

inline std::shared_ptr<engine::UIAtlas> DigitsAtlas() {
  auto tex = engine::Texture::FromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255), "digits");
  std::vector<engine::UISpriteData> sprites;
  // The rectangles are larger than the 4 x 4 texture and all start at 0, 0: the tests read names
  // and sizes, not pixels.
  for (int d = 0; d <= 9; ++d) {
    const std::string n = "indi_block_count_" + std::to_string(d);
    sprites.push_back({n, 0, 0, 40, 50});
    sprites.push_back({n + "_strok", 0, 0, 44, 54});
    sprites.push_back({n + "_outline", 0, 0, 48, 58});
  }
  return engine::UIAtlas::Create("DigitsTest", tex, sprites);
}

inline engine::Template CharTemplate(std::shared_ptr<engine::UIAtlas> atlas, bool outlines = true) {
  // The atlas and flag are captured by value because the template may run this after CharTemplate
  // has returned.
  return engine::Template("Char", [atlas, outlines](engine::Node& root) {
    auto layer = [&](const char* name) {
      auto* s = root.AddChild(name)->AddComponent<engine::UISprite>();
      s->atlas = atlas;
      return s;
    };
    auto* c = root.AddComponent<firelane::UIImageChar>();
    // Without outlines the two outline pointers are not set here, and the character has just its
    // glyph.
    if (outlines) {
      c->m_goSpriteOutline02 = layer("Outline02");
      c->m_goSpriteOutline = layer("Outline");
    }
    c->m_goSprite = layer("Glyph");
  });
}

}  // namespace widgettest
