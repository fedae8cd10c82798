#include <SDL2/SDL.h>

#include <functional>
#include <memory>

#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/blur/CameraBlur.h"
#include "platform/services/blur/UIBlurBackdrop.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/window/Window.h"

namespace {

class WindowTest : public testsupport::EngineTest {
 protected:
  // Attaches the window to the engine and gives the scene a UI root.
  engine::Node* AttachWithUIRoot(engine::Window& window) {
    window.Attach(engine);
    engine::UIRoot::ResetMultiRatio();
    engine::Node* root = scene().CreateNode("UI Root");
    root->AddComponent<engine::UIRoot>();
    return root;
  }
};

// A window drawn by SDL's software renderer without vsync, so frames run as fast as the test.
std::unique_ptr<engine::Window> SoftwareWindow() {
  engine::WindowOptions o;
  o.softwareRenderer = true;
  o.vsync = false;
  return engine::Window::Create(o);
}

// A window on the GPU renderer when there is one, without vsync.
std::unique_ptr<engine::Window> GpuWindow() {
  engine::WindowOptions o;
  o.vsync = false;
  return engine::Window::Create(o);
}

// Runs on SDL's offscreen video driver (set for every test), so it needs no display.
TEST_F(WindowTest, PumpsKeysAndQuitIntoTheEngineAndSetsTheScreenSize) {
  auto window = SoftwareWindow();
  ASSERT_TRUE(window);
  window->Attach(engine);
  EXPECT_EQ(engine::Screen::width, window->drawableSize().x);
  EXPECT_EQ(engine::Screen::height, window->drawableSize().y);
  EXPECT_EQ(window->drawableSize().x, 540);

  int seen = 0;
  window->AddEventListener([&](const SDL_Event& e) { seen += e.type == SDL_KEYDOWN; });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  Step();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));
  EXPECT_EQ(seen, 1);
  Step();
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Escape));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Step();
  EXPECT_TRUE(engine::Application::quitRequested());
  window->Detach();
  engine::Application::ResetQuit();
}

}  // namespace

#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidgetCollider.h"

namespace {

struct PressLog : engine::Component, engine::IPressHandler {
  std::vector<bool> presses;
  void OnPress(bool pressed) override { presses.push_back(pressed); }
};

// A click on the window reaches the widget under it through the UI camera; the part of the
// widget outside its panel's clip region is not hit.
TEST_F(WindowTest, MouseReachesTheWidgetUnderItInsideItsClip) {
  auto window = SoftwareWindow();
  ASSERT_TRUE(window);
  window->Attach(engine);
  engine::UICamera::ClearQueue();
  engine::UIRoot::ResetMultiRatio();
  engine::Node* root = scene().CreateNode("UI Root");
  root->AddComponent<engine::UIRoot>();
  root->AddChild("Camera")->AddComponent<engine::UICamera>();
  engine::Node* panel = root->AddChild("Panel");
  auto* p = panel->AddComponent<engine::UIPanel>();
  p->depth = 2;
  p->clipping = engine::UIClipping::SoftClip;
  p->clipSize = {200, 200};
  engine::Node* button = panel->AddChild("Button");
  button->localPosition = {100, 0, 0};  // right half outside the clip
  auto* w = button->AddComponent<engine::UITexture>();
  w->SetDimensions(200, 100);
  w->depth = 3;
  auto* c = button->AddComponent<engine::UICollider>();
  c->size = {200, 100};
  engine::BindColliderToWidget(*c, *w);
  auto* log = button->AddComponent<PressLog>();
  Step();
  EXPECT_EQ(c->hitDepth(), 2003);

  // The window is 540 x 960 showing 1920 virtual pixels: two per screen pixel.
  auto click = [&](int x, int y, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    Step();
  };
  click(270 + 25, 480, SDL_MOUSEBUTTONDOWN);  // virtual x = 50: inside clip and widget
  click(270 + 25, 480, SDL_MOUSEBUTTONUP);
  EXPECT_EQ(log->presses, (std::vector<bool>{true, false}));
  click(270 + 75, 480, SDL_MOUSEBUTTONDOWN);  // virtual x = 150: on the widget, outside the clip
  click(270 + 75, 480, SDL_MOUSEBUTTONUP);
  EXPECT_EQ(log->presses.size(), 2u);
  window->Detach();
  engine.ResetScene();
}

// The window presents only a changed picture, and nothing at all while it cannot be seen,
// however the system hides it.
TEST_F(WindowTest, PresentsOnlyChangesAndNothingWhileHidden) {
  struct Hide {
    const char* what;
    Uint32 type;
    Uint8 hide, show;
  };
  const Hide hides[] = {
      {"hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
      {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {"background", SDL_APP_WILLENTERBACKGROUND, 0, 0},
  };
  auto window = SoftwareWindow();
  ASSERT_TRUE(window);
  window->Attach(engine);
  engine::UIRoot::ResetMultiRatio();
  engine::Node* root = scene().CreateNode("UI Root");
  root->AddComponent<engine::UIRoot>();
  engine::Node* quad = root->AddChild("Quad");
  auto* tex = quad->AddComponent<engine::UITexture>();
  tex->mainTexture = engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255), "white");
  tex->SetDimensions(100, 100);
  Step();
  ASSERT_EQ(window->presentCount(), 1);
  Step(3);
  EXPECT_EQ(window->presentCount(), 1) << "the same picture is not presented again";
  quad->localPosition.x += 10;
  Step();
  EXPECT_EQ(window->presentCount(), 2);

  auto push = [](Uint32 type, Uint8 windowEvent) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    SDL_PushEvent(&e);
  };
  for (const Hide& h : hides) {
    push(h.type, h.hide);
    const int before = window->presentCount();
    for (int i = 0; i < 5; ++i) {
      quad->localPosition.x += 10;  // the picture changes, but nobody can see it
      Step();
    }
    EXPECT_FALSE(window->visible()) << h.what;
    EXPECT_EQ(window->presentCount(), before) << h.what;
    if (h.type == SDL_WINDOWEVENT) push(SDL_WINDOWEVENT, h.show);
    else push(SDL_APP_DIDENTERFOREGROUND, 0);
    Step();
    EXPECT_TRUE(window->visible()) << h.what;
    EXPECT_EQ(window->presentCount(), before + 1) << h.what << ": shown again, the current picture at once";
  }
  window->Detach();
  engine.ResetScene();
}

}  // namespace

namespace {

// Pixels that differ between what the window shows now and what a full redraw of the same
// frame shows; `beforeRedraw` runs between the two (to make a kept image be made again).
size_t DifferFromFullRedraw(engine::Window& window, const std::function<void()>& beforeRedraw = {}) {
  auto read = [&] {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(window.renderer().ReadPixels(px, w, h));
    return px;
  };
  const std::vector<uint8_t> repainted = read();
  if (beforeRedraw) beforeRedraw();
  window.ForceRedraw();
  window.DrawFrame();
  const std::vector<uint8_t> full = read();
  EXPECT_EQ(repainted.size(), full.size());
  size_t differing = 0;
  for (size_t i = 0; i < full.size() && i < repainted.size(); ++i) differing += repainted[i] != full[i];
  return differing;
}

// Repainting only what changed gives, frame after frame, the picture a full redraw of the same
// frame gives on the same renderer.
TEST_F(WindowTest, RepaintingTheDamageShowsWhatAFullRedrawShows) {
  auto window = GpuWindow();
  ASSERT_TRUE(window);
  if (window->renderer().software()) GTEST_SKIP() << "no GPU renderer: every frame is painted whole";
  engine::Node* root = AttachWithUIRoot(*window);
  std::vector<uint8_t> checker(8 * 8 * 4);
  for (int i = 0; i < 64; ++i) {
    const bool on = ((i % 8) + (i / 8)) % 2;
    checker[i * 4] = on ? 250 : 20;
    checker[i * 4 + 1] = static_cast<uint8_t>(i * 3);
    checker[i * 4 + 2] = 90;
    checker[i * 4 + 3] = on ? 255 : 140;  // half see-through: what lies under shows
  }
  auto tex = engine::Texture::FromPixels(8, 8, checker, "checker");
  std::vector<engine::Node*> quads;
  for (int i = 0; i < 4; ++i) {
    engine::Node* q = root->AddChild("Quad");
    auto* t = q->AddComponent<engine::UITexture>();
    t->mainTexture = tex;
    t->SetDimensions(160 + 40 * i, 120);
    t->depth = i;
    q->localPosition = {-300.f + 150 * i, 500.f - 250 * i, 0};
    quads.push_back(q);
  }
  for (int frame = 0; frame < 8; ++frame) {
    quads[1]->localPosition.x += 37.5f;  // across its neighbours, by half pixels
    quads[3]->localPosition.y += frame % 2 ? 61 : -20;
    if (frame == 4) quads[0]->SetActive(false);
    Step();
    EXPECT_EQ(DifferFromFullRedraw(*window), 0u) << "frame " << frame;
  }
  window->Detach();
  engine.ResetScene();
}

}  // namespace

namespace {

// Under a popup over a still screen the window repaints only what moves in the popup, over the
// blurred image it keeps, and shows what a fresh blur and a full redraw show; a still frame is
// not presented at all.
TEST_F(WindowTest, APopupOverAStillScreenRepaintsOnlyWhatMovesOverTheKeptBlur) {
  engine::WindowOptions o;
  o.vsync = false;
  auto window = engine::Window::Create(o);
  ASSERT_TRUE(window);
  window->Attach(engine);
  engine::UIRoot::ResetMultiRatio();
  engine::Node* root = scene().CreateNode("UI Root");
  root->AddComponent<engine::UIRoot>();
  auto* blur = root->AddComponent<engine::CameraBlur>();
  blur->downsample = 1;
  blur->iterations = 2;
  std::vector<uint8_t> stripes(8 * 8 * 4);
  for (int i = 0; i < 64; ++i) {
    stripes[i * 4] = (i % 8) < 4 ? 240 : 10;
    stripes[i * 4 + 1] = static_cast<uint8_t>(i * 4);
    stripes[i * 4 + 2] = 120;
    stripes[i * 4 + 3] = 255;
  }
  auto tex = engine::Texture::FromPixels(8, 8, stripes, "stripes");
  auto quad = [&](engine::Node* parent, int w, int h, engine::Vec3 at) {
    engine::Node* q = parent->AddChild("Quad");
    auto* t = q->AddComponent<engine::UITexture>();
    t->mainTexture = tex;
    t->SetDimensions(w, h);
    q->localPosition = at;
    return q;
  };
  engine::Node* screen = root->AddChild("Screen");
  screen->AddComponent<engine::UIPanel>()->depth = 0;
  quad(screen, 900, 1600, {0, 0, 0});
  engine::Node* popup = root->AddChild("Popup");
  popup->AddComponent<engine::UIPanel>()->depth = 10;
  engine::UIBlurBackdrop::AddTo(popup);
  quad(popup, 500, 400, {0, 0, 0});
  engine::Node* star = quad(popup, 60, 60, {-100, 500, 0});  // over the blur, off the dialog

  Step();
  EXPECT_EQ(blur->effect().blurCount(), 1);
  const int presents = window->presentCount();
  Step(3);
  EXPECT_EQ(window->presentCount(), presents) << "nothing moved: nothing presented";
  for (int frame = 0; frame < 4; ++frame) {
    star->localPosition.x += frame % 2 ? -150.5f : 150.5f;  // apart: two pieces of damage
    const int blurs = blur->effect().blurCount();
    const int before = window->presentCount();
    Step();
    EXPECT_EQ(window->presentCount(), before + 1);
    EXPECT_EQ(blur->effect().blurCount(), blurs) << "frame " << frame << ": the screen behind is still";
    EXPECT_EQ(DifferFromFullRedraw(*window, [&] { blur->effect().Invalidate(); }), 0u) << "frame " << frame;
  }
  window->Detach();
  engine.ResetScene();
}

}  // namespace

#include "platform/render/DrawList.h"
#include "platform/ui/UIDrawer.h"

namespace {

// Pixels that differ between what the window shows and the frame drawn whole, every layer, into
// a fresh target of the same renderer, as the window's canvas is (so nothing the window keeps
// takes part in it).
size_t DifferFromEveryLayerDrawn(engine::Window& window, engine::Scene& scene) {
  auto& r = window.renderer();
  std::vector<uint8_t> shown, drawn;
  int w = 0, h = 0;
  EXPECT_TRUE(r.ReadPixels(shown, w, h));
  engine::DrawList list;
  engine::UIDrawer::BuildFrame(scene, list);
  auto target = engine::Texture::CreateTarget(w, h, "reference");
  target->linear = false;
  r.SetTarget(target.get());
  EXPECT_EQ(r.target(), target.get());
  r.Clear({0, 0, 0, 1});
  list.Submit(r);
  EXPECT_TRUE(r.ReadPixels(drawn, w, h));
  r.SetTarget(nullptr);
  EXPECT_EQ(shown.size(), drawn.size());
  size_t differing = 0;
  for (size_t i = 0; i < shown.size() && i < drawn.size(); ++i) differing += shown[i] != drawn[i];
  return differing;
}

// A texture of its own for each layer, so each layer is a batch of its own; `alpha` is the
// opacity of a third of its pixels.
std::shared_ptr<engine::Texture> LayerPattern(int seed, uint8_t alpha) {
  std::vector<uint8_t> px(8 * 8 * 4);
  for (int i = 0; i < 64; ++i) {
    px[i * 4] = static_cast<uint8_t>((i * 7 + seed * 40) % 256);
    px[i * 4 + 1] = static_cast<uint8_t>(((i % 8) + (i / 8)) % 2 ? 230 : 30);
    px[i * 4 + 2] = static_cast<uint8_t>(seed * 60);
    px[i * 4 + 3] = i % 3 ? 255 : alpha;
  }
  return engine::Texture::FromPixels(8, 8, px, "layer");
}

engine::Node* LayerQuad(engine::Node* parent, const std::shared_ptr<engine::Texture>& tex, int w, int h,
                        engine::Vec3 at, int depth) {
  engine::Node* q = parent->AddChild("Quad");
  auto* t = q->AddComponent<engine::UITexture>();
  t->mainTexture = tex;
  t->SetDimensions(w, h);
  t->depth = depth;
  q->localPosition = at;
  return q;
}

// Still layers under moving sprites are kept as one picture, mended where one of them moves, and
// every frame shows what drawing all layers shows, whether the window repaints a canvas or a back
// buffer that presenting keeps.
TEST_F(WindowTest, KeptStillLayersShowWhatDrawingEveryLayerShows) {
  for (const bool keptBackBuffer : {false, true}) {
    SCOPED_TRACE(keptBackBuffer ? "back buffer kept" : "canvas");
    engine::WindowOptions o;
    o.vsync = false;
    auto window = engine::Window::Create(o);
    ASSERT_TRUE(window);
    if (window->renderer().software()) GTEST_SKIP() << "no GPU renderer: every frame is painted whole";
    if (keptBackBuffer) window->renderer().AssumeKeptBackBuffer();
    window->Attach(engine);
    engine::UIRoot::ResetMultiRatio();
    engine::Node* root = scene().CreateNode("UI Root");
    root->AddComponent<engine::UIRoot>();
    int depth = 0;
    auto quad = [&](const std::shared_ptr<engine::Texture>& tex, int w, int h, engine::Vec3 at) {
      return LayerQuad(root, tex, w, h, at, depth++);
    };
    quad(LayerPattern(0, 255), 1080, 1920, {0, 0, 0});                    // the background
    engine::Node* board = quad(LayerPattern(1, 120), 800, 900, {0, 0, 0});  // half see-through
    engine::Node* tile = quad(LayerPattern(2, 90), 200, 200, {-200, 300, 0});
    std::vector<engine::Node*> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(quad(LayerPattern(3 + i, 60), 120, 140, {-300.f + 250 * i, -200, 0}));
    quad(LayerPattern(6, 100), 900, 100, {0, -150, 0});  // a still bar over the sprites

    Step();
    for (int frame = 0; frame < 12; ++frame) {
      for (size_t i = 0; i < sprites.size(); ++i)
        sprites[i]->localPosition.y += (frame + static_cast<int>(i)) % 2 ? 41.5f : -20;
      if (frame == 6 || frame == 9) tile->localPosition.x += 90;  // a kept layer moves: mended
      if (frame == 10) board->localPosition.y += 0.5f;              // most of the kept picture
      Step();
      EXPECT_EQ(DifferFromEveryLayerDrawn(*window, scene()), 0u) << "frame " << frame;
      if (frame >= 2 && frame < 6) {
        EXPECT_GE(window->stillLayers().keptBatches(), 3u) << "frame " << frame << ": the background, board and tile";
      }
    }
    EXPECT_GE(window->stillLayers().rebuilds(), 1);
    EXPECT_LE(window->stillLayers().rebuilds(), 3) << "mended, not made anew every frame";
    window->Detach();
    engine.ResetScene();
  }
}

// Under a popup whose screen keeps moving, the blur takes in the screen's still layers from a
// kept picture, mended where one of them moves, and shows what blurring every layer drawn shows.
TEST_F(WindowTest, APopupOverAMovingScreenBlursWhatDrawingEveryLayerShows) {
  auto window = GpuWindow();
  ASSERT_TRUE(window);
  if (window->renderer().software()) GTEST_SKIP() << "no GPU renderer: every frame is painted whole";
  engine::Node* root = AttachWithUIRoot(*window);
  auto* blur = root->AddComponent<engine::CameraBlur>();
  blur->downsample = 1;
  blur->iterations = 2;
  blur->refreshSeconds = 0;  // every move behind is blurred again
  engine::Node* screen = root->AddChild("Screen");
  screen->AddComponent<engine::UIPanel>()->depth = 0;
  LayerQuad(screen, LayerPattern(0, 255), 1080, 1920, {0, 0, 0}, 0);
  LayerQuad(screen, LayerPattern(1, 120), 800, 900, {0, 0, 0}, 1);
  engine::Node* tile = LayerQuad(screen, LayerPattern(2, 90), 200, 200, {-200, 300, 0}, 2);
  std::vector<engine::Node*> sprites;
  for (int i = 0; i < 2; ++i)
    sprites.push_back(LayerQuad(screen, LayerPattern(3 + i, 60), 120, 140, {-300.f + 400 * i, -200, 0}, 3 + i));
  engine::Node* popup = root->AddChild("Popup");
  popup->AddComponent<engine::UIPanel>()->depth = 10;
  engine::UIBlurBackdrop::AddTo(popup);
  LayerQuad(popup, LayerPattern(5, 200), 500, 400, {0, 100, 0}, 0);

  Step();
  for (int frame = 0; frame < 10; ++frame) {
    for (size_t i = 0; i < sprites.size(); ++i)
      sprites[i]->localPosition.y += (frame + static_cast<int>(i)) % 2 ? 41.5f : -20;
    if (frame == 5 || frame == 8) tile->localPosition.x += 90;  // a kept layer moves: mended
    const int blurs = blur->effect().blurCount();
    Step();
    EXPECT_EQ(blur->effect().blurCount(), blurs + 1) << "frame " << frame << ": the screen behind moved";
    if (frame >= 2 && frame < 5) {
      EXPECT_GE(window->backdropStillLayers().keptBatches(), 3u) << "frame " << frame << ": the background, board and tile";
    }
    blur->effect().Invalidate();  // the reference blurs every layer drawn, not the kept picture
    EXPECT_EQ(DifferFromEveryLayerDrawn(*window, scene()), 0u) << "frame " << frame;
  }
  EXPECT_LE(window->backdropStillLayers().rebuilds(), 3) << "mended, not made anew every frame";
  window->Detach();
  engine.ResetScene();
}

}  // namespace
