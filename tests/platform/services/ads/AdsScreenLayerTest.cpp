#include "platform/services/ads/AdsScreenLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "TestSupport.h"
#include "platform/core/Input.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/FakeSafeArea.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIEventHandlers.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/window/OffscreenSurface.h"

namespace {

using namespace engine;
using namespace engine::ads;

// Counts presses apart from clicks, because a touch held back from the game must not even begin
// there. Only the press going down is counted, not its release.
struct Clicks : Component, IClickHandler, IPressHandler {
  int clicks = 0, presses = 0;
  void OnClick() override { ++clicks; }
  void OnPress(bool p) override { presses += p ? 1 : 0; }
};

// What a game's scene does with time: a tween, a timed routine and its updates' clock.
struct SceneClock : Component {
  int ticks = 0;
  float seen = 0;
  void Start() override { StartRoutine(CoTick()); }
  void Update() override { seen += Time::deltaTime; }
  Routine CoTick() {
    for (;;) {
      co_await WaitSeconds{0.5f};
      ++ticks;
    }
  }
};

struct BackKeyWatcher : Component {
  int seen = 0;
  void Update() override { seen += Input::GetBackKeyDown() ? 1 : 0; }
};

// The game's UI covers the whole screen with one collider, so any touch that reaches the UI
// is counted; the ads sit over it.
class AdsScreenLayerTest : public testsupport::EngineTest {
 protected:
  AdsScreenLayerTest() {
    Screen::SetSize(1080, 1920);
    // The queue is static, so touches left by an earlier test would otherwise arrive here.
    UICamera::ClearQueue();
    camera = scene().CreateNode("UICamera")->AddComponent<UICamera>();
    camera->screenSize = {1080, 1920};
    Node* game = scene().CreateNode("Game");
    game->AddComponent<UICollider>()->size = {1080, 1920};
    ui = game->AddComponent<Clicks>();
    SimulatedAdsOptions o;
    // A load takes one second of this clock, which is why the helpers below call AdvanceTime(1).
    // Density 1 makes the 320 by 50 banner the same size in pixels.
    o.manualClock = true;
    o.loadDelaySeconds = 1;
    o.density = 1;
    o.seed = 3;
    sdk = std::make_unique<SimulatedAdsSdk>(o);
    layer = std::make_unique<AdsScreenLayer>(*sdk);
  }
  ~AdsScreenLayerTest() override {
    // The layer was built on *sdk and is released first; sdk itself goes later with the other
    // members.
    layer.reset();
    engine.ResetScene();
  }

  std::shared_ptr<BannerView> ShownBanner() {
    auto b = sdk->CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    AdHandlers h;
    h.opening = [this] { Note("opening"); };
    h.leavingApplication = [this] { Note("leaving"); };
    b->SetHandlers(h);
    b->Load({});
    sdk->AdvanceTime(1);
    b->Show();
    return b;
  }
  // Handlers are set before Load and Show so that no event can be missed.
  std::shared_ptr<InterstitialAd> ShownInterstitial() {
    auto ad = sdk->CreateInterstitial("i");
    AdHandlers h;
    h.closed = [this] { Note("closed"); };
    ad->SetHandlers(h);
    ad->Load({});
    sdk->AdvanceTime(1);
    ad->Show();
    sdk->WaitIdle();
    return ad;
  }
  // Down and up are handled in separate frames, as in a real tap. The wait at the end lets the ad
  // handlers finish, so events can be checked right after the call. Here y counts down from the
  // top of the screen.
  void Tap(float x, float y) {
    for (auto phase : {TouchEvent::Phase::Down, TouchEvent::Phase::Up}) {
      TouchEvent e;
      e.phase = phase;
      e.screen = {x, y};
      UICamera::QueueEvent(e);
      Step();
    }
    sdk->WaitIdle();
  }
  void Note(const std::string& e) {
    std::lock_guard l(mutex);
    events.push_back(e);
  }
  std::vector<std::string> Events() {
    std::lock_guard l(mutex);
    return events;
  }
  // Starts from an inside-out box that the first vertex replaces, so it is meaningful only for a
  // draw that has vertices.
  static Rect Bounds(const RecordedDraw& d) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : d.vertices) {
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  UICamera* camera;
  Clicks* ui;
  std::unique_ptr<SimulatedAdsSdk> sdk;
  std::unique_ptr<AdsScreenLayer> layer;
  std::mutex mutex;
  std::vector<std::string> events;
};

TEST_F(AdsScreenLayerTest, DrawsTheBannerAtTheBottomOfTheSafeAreaWithItsText) {
  RecordingRenderer r(1080, 1920);
  UIDrawer::Draw(scene(), r);
  EXPECT_TRUE(r.draws().empty());  // nothing showing, nothing drawn

  auto banner = ShownBanner();
  for (float bottom : {0.f, 100.f}) {
    FakeSafeArea area(1080, 1920);
    // The safe area counts y up from the bottom while draws count down from the top. With bottom
    // 100 the banner moves from y 1870 to 1770, keeping its 50 pixels just above the unsafe strip.
    area.area = {0, bottom, 1080, 1920 - bottom - 80};  // a notch at the top too
    sdk->SetSafeArea(&area);
    r.Reset();
    UIDrawer::Draw(scene(), r);
    ASSERT_EQ(r.draws().size(), 2u) << bottom;
    EXPECT_EQ(r.draws()[0].texture, nullptr);
    EXPECT_EQ(Bounds(r.draws()[0]), (Rect{380, 1870 - bottom, 320, 50})) << bottom;
    ASSERT_NE(r.draws()[1].texture, nullptr);  // the text, inside the banner
    const Rect text = Bounds(r.draws()[1]);
    EXPECT_GT(text.width, 100);
    EXPECT_GE(text.x, 380);
    EXPECT_LE(text.xMax(), 700);
    EXPECT_GE(text.y, 1870 - bottom);
    EXPECT_LE(text.yMax(), 1920 - bottom);
    // The fake area lives only for this round of the loop, so the SDK must let go of its pointer
    // first.
    sdk->SetSafeArea(nullptr);
  }
  banner->Hide();
  r.Reset();
  UIDrawer::Draw(scene(), r);
  EXPECT_TRUE(r.draws().empty());
}

TEST_F(AdsScreenLayerTest, ATapOnTheBannerGoesToTheSdkAndOneBesideItToTheGame) {
  auto banner = ShownBanner();
  // Within the banner, which spans y 1870 to 1920 and x 380 to 700.
  Tap(540, 1900);
  EXPECT_EQ(ui->presses, 0);
  EXPECT_EQ(ui->clicks, 0);
  EXPECT_EQ(Events(), (std::vector<std::string>{"opening", "leaving"}));
  Tap(540, 900);
  EXPECT_EQ(ui->clicks, 1);
  EXPECT_EQ(Events().size(), 2u);
  banner->Hide();
  Tap(540, 1900);  // a hidden banner takes nothing
  EXPECT_EQ(ui->clicks, 2);
}

TEST_F(AdsScreenLayerTest, AFullScreenAdTakesEveryTouchAndItsCloseButtonClosesIt) {
  auto ad = ShownInterstitial();
  RecordingRenderer r(1080, 1920);
  UIDrawer::Draw(scene(), r);
  ASSERT_GE(r.draws().size(), 3u);
  EXPECT_EQ(Bounds(r.draws()[0]), (Rect{0, 0, 1080, 1920}));  // covers the game
  const auto overlay = sdk->Overlay(1080, 1920);  // kept: `close` points into it
  const OverlayItem* close = overlay.Find("close");
  ASSERT_NE(close, nullptr);
  const Rect last = Bounds(r.draws()[r.draws().size() - 2]);  // the button, then its "X"
  EXPECT_EQ(last, (Rect{close->rect.x, close->rect.y, close->rect.w, close->rect.h}));

  // The middle of the ad is away from its close button: the touch is taken from the game, yet the
  // ad stays open.
  Tap(540, 900);
  EXPECT_EQ(ui->presses, 0);
  EXPECT_TRUE(sdk->fullscreenShowing());
  Tap(close->rect.x + close->rect.w / 2, close->rect.y + close->rect.h / 2);
  EXPECT_EQ(ui->presses, 0);
  EXPECT_FALSE(sdk->fullscreenShowing());
  EXPECT_EQ(Events(), std::vector<std::string>{"closed"});
  Tap(540, 900);  // the game has its touches back
  EXPECT_EQ(ui->clicks, 1);
}

TEST_F(AdsScreenLayerTest, TheBackKeyClosesAFullScreenAdBeforeTheGameSeesIt) {
  // Drawing and touches work in the other tests without this call; here the layer is attached to
  // the engine so that it can deal with the keys of each frame. It is detached again at the end.
  layer->Attach(engine);
  auto* watcher = scene().CreateNode("Watcher")->AddComponent<BackKeyWatcher>();
  auto ad = ShownInterstitial();
  Input::QueueKeyDown(Key::Escape);
  Step(2);  // the ad holds the frame's keys back from the game and reads them next frame
  sdk->WaitIdle();
  EXPECT_FALSE(sdk->fullscreenShowing());
  EXPECT_EQ(Events(), std::vector<std::string>{"closed"});
  EXPECT_EQ(watcher->seen, 0);
  // The key is released first so that the second down counts as a new press.
  Input::QueueKeyUp(Key::Escape);
  Input::QueueKeyDown(Key::Escape);  // with no ad up, the back key is the game's
  Step();
  EXPECT_EQ(watcher->seen, 1);
  layer->Detach();
}

// An interstitial or a rewarded video is a screen of its own: the game below gets no time while
// it shows, and goes on where it stopped once it closes. The ad itself still runs.
TEST_F(AdsScreenLayerTest, AFullScreenAdHoldsTheGamesTimeUntilItCloses) {
  layer->Attach(engine);
  auto* game = scene().CreateNode("Clock")->AddComponent<SceneClock>();
  Step(45);
  ASSERT_EQ(game->ticks, 1);
  struct Case {
    const char* what;
    std::function<void()> show;
  } cases[] = {
      {"interstitial", [&] { ShownInterstitial(); }},
      {"rewarded video", [&] {
         sdk->rewardedVideo().Load({}, "v");
         sdk->AdvanceTime(1);
         sdk->rewardedVideo().Show();
         sdk->WaitIdle();
       }},
  };
  for (const Case& c : cases) {
    c.show();
    ASSERT_TRUE(sdk->fullscreenShowing()) << c.what;
    const float time = Time::time, seen = game->seen;
    const int ticks = game->ticks;
    Step(300);  // five seconds behind the ad
    EXPECT_EQ(Time::time, time) << c.what;
    EXPECT_EQ(game->seen, seen) << c.what;
    EXPECT_EQ(game->ticks, ticks) << c.what;
    // The ad goes on meanwhile: the video's countdown runs on the SDK's clock, and the close
    // button answers.
    sdk->AdvanceTime(6);
    const auto overlay = sdk->Overlay(1080, 1920);
    if (const OverlayItem* countdown = overlay.Find("countdown")) {
      EXPECT_EQ(countdown->text, "Reward granted");
    }
    const OverlayItem* close = overlay.Find("close");
    ASSERT_NE(close, nullptr);
    Tap(close->rect.x + close->rect.w / 2, close->rect.y + close->rect.h / 2);
    ASSERT_FALSE(sdk->fullscreenShowing()) << c.what;
    Step(31);
    EXPECT_NEAR(Time::time, time + 31 / 60.f, 1 / 30.f) << c.what << ": play goes on where it stopped";
    EXPECT_EQ(game->ticks, ticks + 1) << c.what;
  }
  layer->Detach();
}

// In a real frame the overlay is painted after the UI: the game's white screen shows around
// the banner, the banner's dark grey over it.
TEST_F(AdsScreenLayerTest, TheFramePaintsTheOverlayOverTheUi) {
  auto surface = OffscreenSurface::Create(1080, 1920);
  ASSERT_TRUE(surface);
  surface->Attach(engine);
  {
    Scene::BuildScope scope(scene());
    Node* root = scene().CreateNode("UI Root");
    root->AddComponent<UIRoot>();
    auto* tex = root->AddChild("White")->AddComponent<UITexture>();
    tex->mainTexture = Texture::FromPixels(1, 1, {255, 255, 255, 255}, "white");
    // Far larger than the screen, so white is expected wherever the banner is not.
    tex->SetDimensions(4000, 4000);
  }
  auto banner = ShownBanner();
  Step();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(surface->renderer().ReadPixels(px, w, h));
  // Gives the first of the four bytes of a pixel, with rows stored one after another. The cast
  // makes the index arithmetic run in size_t.
  auto at = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x) * 4]; };
  EXPECT_EQ(at(540, 900), 255);
  // Four pixels in from the banner's corner at (380, 1870). The next check is ten pixels to the
  // left of the banner and must still be white.
  EXPECT_EQ(at(384, 1874), 41);  // the banner's fill, inside its corner
  EXPECT_EQ(at(370, 1900), 255);
  surface->Detach();
}

}  // namespace
