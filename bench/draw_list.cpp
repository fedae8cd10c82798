// Building the UI's draw list: 2,000 visible sprites over a few panels (target: under 1 ms),
// and a whole gallery frame drawn by SDL's software renderer at 1080 x 1920.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/window/OffscreenSurface.h"
#include "scenes/GalleryScene.h"

namespace {

using namespace engine;

// Measures the building of a draw list from 2,000 sprites and, separately, a whole gallery frame
// drawn in software. The first steps its engine once and then times just clearing and building the
// list, so component updates stay out of the figure. The second times full engine steps with an
// offscreen surface attached, after one untimed step.
void BM_DrawList2000Widgets(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Engine eng;
  Screen::SetSize(1080, 1920);
  auto tex = Texture::FromPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255), "sheet");
  std::vector<UISpriteData> sprites;
  // Eight 30-pixel sprites stand 32 apart; the last ends at 7 * 32 + 30 = 254, inside the
  // 256-pixel sheet.
  for (int i = 0; i < 8; ++i) sprites.push_back({"s" + std::to_string(i), i * 32, 0, 30, 30, 8, 8, 8, 8});
  auto atlas = UIAtlas::Create("Bench", tex, sprites);
  Node* root = eng.scene().CreateNode("UI Root");
  root->AddComponent<UIRoot>();
  const int kinds = static_cast<int>(state.range(0));  // 0: simple only; 1: a mix of simple, sliced, filled
  int made = 0;
  for (int p = 0; p < 4; ++p) {
    Node* panel = root->AddChild("panel");
    // Depths run 3, 2, 1, 0, so the order of creation is the reverse of the depth order.
    panel->AddComponent<UIPanel>()->depth = 3 - p;
    for (int i = 0; i < 500; ++i, ++made) {
      Node* n = panel->AddChild("w");
      // made keeps counting across the panels, so together they fill one grid of 40 columns and 50
      // rows. The last widget, 1999, is at column 39, row 49: x = 494, y = 864. Steps of 26 and 36
      // leave gaps between the 24-pixel widgets.
      n->localPosition = {static_cast<float>((made % 40) * 26 - 520), static_cast<float>((made / 40) * 36 - 900), 0};
      auto* s = n->AddComponent<UISprite>();
      s->atlas = atlas;
      s->spriteName = sprites[static_cast<size_t>(made % 8)].name;
      s->SetDimensions(24, 24);
      s->depth = made % 5;
      // The mix comes to 667 simple, 667 sliced and 666 filled sprites, with the type changing
      // from each widget to the next.
      if (kinds == 1) {
        s->type = made % 3 == 0 ? UISprite::Type::Simple : made % 3 == 1 ? UISprite::Type::Sliced : UISprite::Type::Filled;
        s->fillAmount = 0.7f;
      }
    }
  }
  eng.Step(1.f / 60);
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    UIDrawer::Build(eng.scene(), list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["widgets"] = made;
  state.counters["vertices"] = static_cast<double>(list.vertices().size());
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_DrawList2000Widgets)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrameSoftware1080x1920(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  {
    Engine eng;
    auto surface = OffscreenSurface::Create(1080, 1920);
    surface->Attach(eng);
    firelane::BuildGalleryScene(eng.scene());
    eng.Step(1.f / 60);  // first frame rasterises the texts and uploads the textures
    for (auto _ : state) eng.Step(1.f / 60);
    // The surface is declared after the engine and so goes out of scope first; the scene is
    // emptied while both still exist.
    eng.ResetScene();
  }
  // Comes after the inner block, when the engine has already been destroyed.
  FontLibrary::CloseAll();
}
BENCHMARK(BM_GalleryFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
