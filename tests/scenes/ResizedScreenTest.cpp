// A screen whose window changes size looks, pixel for pixel, as it does when the game starts at
// that size: the same play through the game scene at the same fixed clock, once started at
// 540 x 960 and resized on the way, once started at the final size.
#include "GameSceneFixture.h"

#include <cstdlib>
#include <functional>

#include "platform/core/Random.h"
#include "platform/render/SdlRenderer.h"
#include "platform/window/OffscreenSurface.h"

namespace gametest {
namespace {

struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
};

// Pixels whose colour differs by more than `tolerance` in any channel.
int DifferingPixels(const Picture& a, const Picture& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance) {
        ++n;
        break;
      }
  return n;
}

class ResizedScreen : public GameSceneTest {
 protected:
  void SetSize(int w, int h) {
    safeArea.width = w, safeArea.height = h;
    safeArea.area = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    if (surface) {
      ASSERT_TRUE(surface->Resize(w, h));
    }
  }
  // A fresh game (settings, random draws) on a surface of the start size, played by `play`,
  // which may resize it; the picture after it.
  Picture Run(int w, int h, const std::function<void()>& play) {
    engine.ResetScene();
    engine::UIRoot::ResetMultiRatio();
    engine::Random::InitState(7);
    surface.reset();
    engine::Screen::SetSize(w, h);
    SetSize(w, h);
    surface = engine::OffscreenSurface::Create(w, h);
    EXPECT_TRUE(surface);
    if (!surface) return {};
    surface->SetRasteriseEveryFrame(false);
    surface->Attach(engine);
    engine::SettingsStore::SetCurrent(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    OpenStore();
    SaveProgress(212, 5);
    Start();
    play();
    surface->DrawFrame();
    Picture p;
    EXPECT_TRUE(surface->renderer().ReadPixels(p.rgba, p.width, p.height));
    surface->Detach();
    return p;
  }
  ~ResizedScreen() override {
    engine.ResetScene();
    if (surface) surface->Detach();
  }

  std::unique_ptr<engine::OffscreenSurface> surface;
};

// Each screen is reached at 540 x 960, resized to 1080 x 2400 (20:9) and given a few frames;
// the same steps at 1080 x 2400 throughout must paint the same picture. A resize from a shape
// to a taller one, then back, is checked on the game screen too.
TEST_F(ResizedScreen, EveryScreenResizedLooksAsOneStartedAtThatSize) {
  struct Case {
    const char* name;
    std::function<void()> reach;  // at the start size
    std::vector<engine::IntVec2> sizes;  // resized through these, in order
  };
  auto title = [&] { Seconds(2.5f); };
  auto stagePage = [&] {
    Seconds(2.5f);
    lobby()->SetPage(LobbyStage::Page::Channel, false);
    WaitForFade();
    lobby()->SelectChannel(1);
    WaitForFade();
    Seconds(1.5f);
  };
  auto packPage = [&] {
    Seconds(2.5f);
    lobby()->SetPage(LobbyStage::Page::Channel, false);
    WaitForFade();
    Seconds(1.5f);
  };
  auto gameScreen = [&] {
    EnterStage(212);
    WaitForPlay();
  };
  auto pausePopup = [&] {
    EnterStage(212);
    WaitForPlay();
    Back();
    Seconds(1);
  };
  const Case cases[] = {
      {"title page", title, {{1080, 2400}}},
      {"pack page", packPage, {{1080, 2400}}},
      {"stage page", stagePage, {{1080, 2400}}},
      {"game screen", gameScreen, {{1080, 2400}}},
      {"game screen, 4:3 and back", gameScreen, {{720, 960}, {1080, 2400}}},
      {"pause popup", pausePopup, {{1080, 2400}}},
  };
  for (const Case& c : cases) {
    const engine::IntVec2 last = c.sizes.back();
    const Picture resized = Run(540, 960, [&] {
      c.reach();
      for (engine::IntVec2 s : c.sizes) {
        SetSize(s.x, s.y);
        Step(3);
      }
    });
    const Picture started = Run(last.x, last.y, [&] {
      c.reach();
      Step(3 * static_cast<int>(c.sizes.size()));
    });
    ASSERT_EQ(resized.width, last.x) << c.name;
    EXPECT_EQ(DifferingPixels(resized, started, 0), 0) << c.name;
  }
}

}  // namespace
}  // namespace gametest
