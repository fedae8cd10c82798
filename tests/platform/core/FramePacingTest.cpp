// The frame pacer's schedule, and a paced loop on a virtual clock: what runs while hidden, and
// that the game's clocks do not depend on the rate frames ran at.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/FramePacer.h"
#include "platform/core/FrameHost.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "platform/window/Window.h"

namespace {

using engine::FrameDemand;
using engine::FramePacer;

TEST(FramePacerTest, WaitsTheIntervalOfWhatTheLastFrameAskedFor) {
  struct Case {
    FrameDemand demand;
    double expected;
  };
  const Case cases[] = {{FrameDemand::Full, 1 / 60.0}, {FrameDemand::Ambient, 1 / 30.0}, {FrameDemand::Idle, 1 / 10.0}};
  for (const Case& c : cases) {
    FramePacer pacer({60, 30, 10});
    EXPECT_EQ(pacer.SecondsUntilNextFrame(5), 0) << "the first frame runs at once";
    pacer.FrameRan(5, c.demand);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(5), c.expected, 1e-9);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(5 + c.expected / 2), c.expected / 2, 1e-9);
    EXPECT_TRUE(pacer.ShouldRunFrame(5 + c.expected));
    EXPECT_FALSE(pacer.ShouldRunFrame(5 + c.expected - 0.002));
  }
}

TEST(FramePacerTest, InputAndTimersBringTheFrameForwardButNotPastTheDisplayRate) {
  FramePacer pacer({60, 30, 10});
  pacer.FrameRan(1, FrameDemand::Idle);
  pacer.InputArrived();
  EXPECT_NEAR(pacer.SecondsUntilNextFrame(1), 1 / 60.0, 1e-9);
  pacer.FrameRan(2, FrameDemand::Idle, 2.05);  // a wait ends in 50 ms, before the idle frame
  EXPECT_NEAR(pacer.SecondsUntilNextFrame(2), 0.05, 1e-9);
  pacer.FrameRan(3, FrameDemand::Idle, 3.001);  // sooner than the display can show
  EXPECT_NEAR(pacer.SecondsUntilNextFrame(3), 1 / 60.0, 1e-9);
  pacer.FrameRan(4, FrameDemand::Ambient, 9);  // later than the rate: the rate wins
  EXPECT_NEAR(pacer.SecondsUntilNextFrame(4), 1 / 30.0, 1e-9);
}

// A wait ending a few milliseconds from the next frame of the pace is served by that frame; one
// ending well before it brings a frame forward that presents nothing, and the pace holds.
TEST(FramePacerTest, AWaitNearTheNextFrameIsServedByItAndOneBetweenShowsNothing) {
  struct Case {
    double waitEnds;  // after the frame at 5, whose pace is 1/30 s
    double nextFrame;
    bool presents;
  };
  const double pace = 1 / 30.0;
  const Case cases[] = {
      {pace + 0.001, pace + 0.001, true}, {pace - 0.002, pace, true}, {pace - 0.015, pace - 0.015, false},
      {0.001, 1 / 60.0, false},           {pace + 0.02, pace, true},
  };
  for (const Case& c : cases) {
    FramePacer pacer({60, 30, 30});
    pacer.FrameRan(5, FrameDemand::Ambient, 5 + c.waitEnds);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(5), c.nextFrame, 1e-9) << c.waitEnds;
    EXPECT_EQ(pacer.PresentDue(5 + c.nextFrame), c.presents) << c.waitEnds;
    if (c.presents) continue;
    // The frame between shows nothing, and the next one comes at the pace, not a pace after it.
    pacer.FrameRan(5 + c.nextFrame, FrameDemand::Ambient);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(5 + c.nextFrame), pace - c.nextFrame, 1e-9) << c.waitEnds;
    EXPECT_TRUE(pacer.PresentDue(5 + pace)) << c.waitEnds;
  }
}

// Each loop asks for the rate its own steps need: a slow small breath runs slowly, a wide fast
// move at the ambient rate, and a frame with both at the faster one's.
TEST(FramePacerTest, AmbientLoopsRunAtTheRateTheirStepsNeed) {
  engine::Scene scene;
  engine::Node* n = scene.CreateNode("loops");
  auto* breath = n->AddComponent<engine::TweenScale>();
  breath->from = {1, 1, 1};
  breath->to = {1.03f, 1.03f, 1};
  breath->duration = 1.6f;
  breath->style = engine::UITweener::Style::PingPong;
  auto* sweep = n->AddComponent<engine::TweenPosition>();
  sweep->from = {0, 0, 0};
  sweep->to = {600, 0, 0};
  sweep->duration = 1;
  sweep->style = engine::UITweener::Style::Loop;
  const float slow = breath->LoopRateHz(), fast = sweep->LoopRateHz();
  EXPECT_GE(slow, 10.f);
  EXPECT_LT(slow, 30.f) << "a 3 % breath of a screen-wide node over 1.6 s";
  EXPECT_GT(fast, 30.f);

  struct Case {
    std::vector<double> asked;
    double expected;
  };
  const Case cases[] = {{{}, 1 / 30.0}, {{slow}, 1 / slow}, {{slow, fast}, 1 / 30.0}, {{slow, 0}, 1 / 30.0}};
  for (const Case& c : cases) {
    engine::FrameActivity::BeginFrame();
    if (c.asked.empty()) engine::FrameActivity::NoteScreenChanged();
    for (double hz : c.asked) engine::FrameActivity::RequestAmbient(hz);
    FramePacer pacer({60, 30, 10});
    pacer.FrameRan(5, engine::FrameActivity::demand(), FramePacer::kForever, engine::FrameActivity::ambientHz());
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(5), c.expected, 1e-6) << c.asked.size();
  }
  engine::FrameActivity::BeginFrame();
}

TEST(FramePacerTest, HiddenMeansNoFrameUntilShownAndThenOneAtOnce) {
  FramePacer pacer;
  pacer.FrameRan(1, FrameDemand::Full);
  pacer.SetVisible(false);
  EXPECT_EQ(pacer.SecondsUntilNextFrame(100), FramePacer::kForever);
  pacer.InputArrived();
  EXPECT_FALSE(pacer.ShouldRunFrame(100));
  pacer.SetVisible(true);
  EXPECT_TRUE(pacer.ShouldRunFrame(1.001));
}

// A frame host on a virtual clock: sleeping moves the clock; the test scripts visibility.
class VirtualHost : public engine::FrameHost {
 public:
  double Now() override {
    if (now >= stopAt) engine::Application::Quit();
    return now;
  }
  void WaitForEvents(double seconds) override {
    waits.push_back(seconds);
    if (seconds == std::numeric_limits<double>::infinity()) {
      // Nothing wakes a hidden loop but an event: the test's "shown again" after 5 s.
      now += 5;
      shown = true;
      return;
    }
    // As the window does: whole milliseconds, rounded up.
    now += wholeMilliseconds ? std::ceil(seconds * 1000) / 1000 : seconds;
  }
  bool visible() const override { return shown; }
  bool TakeInputArrived() override { return false; }

  double now = 100;
  double stopAt = std::numeric_limits<double>::infinity();
  bool shown = true;
  bool wholeMilliseconds = false;
  std::vector<double> waits;
};

// Counts frames and keeps an ambient loop and a timed routine going.
struct Probe : engine::Component {
  int updates = 0;
  std::vector<float> fired;  // game time at each resumption of the timed routine
  void Start() override { StartRoutine(CoTick()); }
  void Update() override { ++updates; }
  engine::Routine CoTick() {
    for (;;) {
      co_await engine::WaitSeconds{0.25f};
      fired.push_back(engine::Time::time);
    }
  }
};

using PacedLoopTest = testsupport::EngineTest;

struct Clocks {
  double time, unscaled, realtime;
  int frames;
  std::vector<float> fired;
  float loopFactor;
};

Clocks RunFor(engine::Engine& engine, engine::PacingRates rates) {
  engine.ResetScene();
  engine::Time::Reset();
  engine::Node* n = engine.scene().CreateNode("probe");
  auto* probe = n->AddComponent<Probe>();
  // Wide and fast enough to want every frame the ambient rate gives.
  auto* loop = engine::TweenPosition::Begin(n, 1.3f, {1000, 0, 0});
  loop->style = engine::UITweener::Style::Loop;
  loop->ignoreTimeScale = false;
  VirtualHost host;
  host.stopAt = host.now + 10;
  FramePacer pacer(rates);
  engine.RunPaced(pacer, host, 0);
  engine::Application::ResetQuit();
  return {engine::Time::timeAsDouble, engine::Time::unscaledTimeAsDouble, engine::Time::realtimeAsDouble,
          probe->updates, probe->fired, loop->tweenFactor()};
}

TEST_F(PacedLoopTest, GameClocksAdvanceTheSameAtTheLowerAmbientRate) {
  const Clocks full = RunFor(engine, {60, 60, 60});
  const Clocks low = RunFor(engine, {60, 30, 30});
  // Only an ambient loop moves, so the lower rate runs about half the frames (plus one for
  // each timed wait that ends between two of them)...
  EXPECT_NEAR(full.frames, 600, 2);
  EXPECT_GE(low.frames, 300);
  EXPECT_LE(low.frames, 300 + static_cast<int>(low.fired.size()));
  // ...and every clock ends where it would have ended at the display's rate.
  EXPECT_NEAR(low.time, full.time, 1 / 30.0);
  EXPECT_NEAR(low.unscaled, full.unscaled, 1 / 30.0);
  EXPECT_NEAR(low.realtime, full.realtime, 1 / 30.0);
  EXPECT_NEAR(low.loopFactor, full.loopFactor, 0.03f);
  // Timed waits end on the frame their time comes, whatever the rate: the pacer wakes for them.
  ASSERT_EQ(low.fired.size(), full.fired.size());
  ASSERT_GE(full.fired.size(), 35u);
  for (size_t i = 0; i < full.fired.size(); ++i) EXPECT_NEAR(low.fired[i], full.fired[i], 1 / 60.0 + 1e-4) << i;
  engine.ResetScene();
}

TEST_F(PacedLoopTest, AHiddenHostRunsNoFrameAndSleepsUntilAnEvent) {
  engine::Node* n = scene().CreateNode("probe");
  auto* probe = n->AddComponent<Probe>();
  VirtualHost host;
  FramePacer pacer;
  engine.RunPaced(pacer, host, 3);
  const int before = probe->updates;
  EXPECT_EQ(before, 3);
  host.shown = false;
  host.waits.clear();
  engine.RunPaced(pacer, host, 1);  // sleeps (forever, until the host's "shown") and then runs one
  ASSERT_FALSE(host.waits.empty());
  EXPECT_EQ(host.waits.front(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(probe->updates, before + 1);
  // The frame after the pause steps the real time that passed; game time stays clamped.
  EXPECT_LE(engine::Time::unscaledDeltaTime, engine::Time::maximumDeltaTime);
  EXPECT_GT(engine::Time::realtimeAsDouble, 5.0);
  engine.ResetScene();
}

// A minimised window is an app in the background: the time it stayed hidden is no game time, so
// play goes on where it stopped, and so do the routines waiting on game time.
TEST_F(PacedLoopTest, TheTimeAHostWasHiddenIsNoGameTime) {
  engine::Node* n = scene().CreateNode("probe");
  auto* probe = n->AddComponent<Probe>();
  VirtualHost host;
  FramePacer pacer;
  engine.RunPaced(pacer, host, 10);
  const double time = engine::Time::timeAsDouble, unscaled = engine::Time::unscaledTimeAsDouble;
  const double realtime = engine::Time::realtimeAsDouble;
  const size_t fired = probe->fired.size();
  host.shown = false;
  engine.RunPaced(pacer, host, 1);  // hidden for 5 s, then the first frame shown again
  EXPECT_EQ(engine::Time::timeAsDouble, time);
  EXPECT_EQ(engine::Time::unscaledTimeAsDouble, unscaled);
  EXPECT_GE(engine::Time::realtimeAsDouble, realtime + 4.99) << "real time went on";
  EXPECT_EQ(probe->fired.size(), fired);
  const double shownAt = host.now;
  engine.RunPaced(pacer, host, 30);
  EXPECT_GT(host.now, shownAt + 0.4);
  EXPECT_NEAR(engine::Time::timeAsDouble, time + (host.now - shownAt), 1 / 20.0) << "and then play runs at its pace";
  engine.ResetScene();
}

// Moves its node a step each time a timed wait of its own ends, as a fireman's idle routine
// starts its next animation; each records how late its waits ended (game time).
struct Waiter : engine::Component {
  std::vector<float> waits;  // played in turn, over and over
  std::vector<double> lateness;
  void Start() override { StartRoutine(CoWait()); }
  engine::Routine CoWait() {
    for (size_t i = 0;; ++i) {
      const double due = engine::Time::timeAsDouble + waits[i % waits.size()];
      co_await engine::WaitSeconds{waits[i % waits.size()]};
      lateness.push_back(engine::Time::timeAsDouble - due);
      node()->localPosition.y += i % 2 ? 4.f : -4.f;
    }
  }
};

engine::UITexture* Quad(engine::Node* parent, const char* name, float x) {
  engine::Node* n = parent->AddChild(name);
  n->localPosition.x = x;
  auto* tex = n->AddComponent<engine::UITexture>();
  tex->mainTexture = engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255), "white");
  tex->SetDimensions(40, 40);
  return tex;
}

// A software window on the engine with a UI root to draw in, run by a paced loop at 30 frames a
// second on a virtual clock that sleeps as the window does.
struct PacedScreen {
  explicit PacedScreen(engine::Engine& e) : engine(e) {
    engine::WindowOptions options;
    options.vsync = false;
    options.softwareRenderer = true;
    window = engine::Window::Create(options);
    if (window) window->Attach(engine);
    engine::UIRoot::ResetMultiRatio();
    root = engine.scene().CreateNode("UI Root");
    root->AddComponent<engine::UIRoot>();
    host.wholeMilliseconds = true;
  }
  ~PacedScreen() {
    if (window) window->Detach();
    engine.ResetScene();
  }
  int Run(double seconds) {
    host.stopAt = host.now + seconds;
    FramePacer pacer({60, 30, 30});
    const int frames = engine.RunPaced(pacer, host, 0);
    engine::Application::ResetQuit();
    return frames;
  }
  engine::Engine& engine;
  std::unique_ptr<engine::Window> window;
  engine::Node* root = nullptr;
  VirtualHost host;
};

// A screen whose only moving loop asks for the ambient rate presents at that rate, however
// many timed waits end between its frames: waits of a 0.1 s rhythm (three frames of the pace,
// ending on a frame or a hair after it), waits of odd lengths ending between frames, and all of
// them still end on time.
TEST_F(PacedLoopTest, TimedWaitsBetweenFramesAddNoPresents) {
  PacedScreen screen(engine);
  ASSERT_TRUE(screen.window);
  auto* loop = engine::TweenPosition::Begin(Quad(screen.root, "loop", -200)->node(), 1.3f, {200, 0, 0});
  loop->style = engine::UITweener::Style::Loop;
  std::vector<Waiter*> waiters;
  const std::vector<std::vector<float>> rhythms = {{0.1f}, {0.1f, 0.1f, 0.5f}, {0.045f, 0.07f}, {0.013f, 0.29f}};
  for (size_t i = 0; i < rhythms.size(); ++i) {
    auto* w = Quad(screen.root, "waiter", -150.f + 80.f * static_cast<float>(i))->node()->AddComponent<Waiter>();
    w->waits = rhythms[i];
    waiters.push_back(w);
  }
  const int frames = screen.Run(10);
  const int presents = screen.window->presentCount();
  EXPECT_LE(presents, 10 * 30 + 1) << "frames run: " << frames;
  EXPECT_GE(presents, 10 * 30 - 3) << "the loop keeps its own rate";
  for (const Waiter* w : waiters) {
    ASSERT_GE(w->lateness.size(), 10u);
    for (double late : w->lateness) EXPECT_LE(late, 1 / 60.0 + 1e-3) << w->waits.front();
  }
}

// What a timed wait changes is shown on the frame the wait ends when nothing else moves, and
// so is a slide it starts between two frames of an ambient loop's pace.
TEST_F(PacedLoopTest, AChangeMadeWhenAWaitEndsIsShownAtOnceWhereItMust) {
  struct Changer : engine::Component {
    engine::Node* target = nullptr;
    engine::TweenPosition* slide = nullptr;  // else the wait moves the target itself
    engine::Window* window = nullptr;
    bool betweenFrames = false;  // the wait ended on a frame the pace would not have shown
    int presentsAtEnd = -1, presentsAfter = -1;
    void Start() override { StartRoutine(CoChange()); }
    engine::Routine CoChange() {
      co_await engine::WaitSeconds{0.35f};  // halfway between two frames at 30 a second
      betweenFrames = engine::FrameActivity::presentHeld();
      presentsAtEnd = window->presentCount();
      if (slide) slide->Play(true);
      else target->localPosition.y += 50;
      co_await engine::EndOfFrame{};
      presentsAfter = window->presentCount();
    }
  };
  for (const bool ambientLoop : {false, true}) {
    engine::Time::Reset();
    PacedScreen screen(engine);
    ASSERT_TRUE(screen.window);
    auto* changer = screen.root->AddComponent<Changer>();
    changer->target = Quad(screen.root, "target", 0)->node();
    changer->window = screen.window.get();
    if (ambientLoop) {
      auto* loop = engine::TweenPosition::Begin(Quad(screen.root, "loop", -200)->node(), 1.3f, {200, 0, 0});
      loop->style = engine::UITweener::Style::Loop;
      // A slide that starts off its resting place, as a tile does: the frame it starts differs.
      changer->slide = engine::TweenPosition::Begin(changer->target, 0.5f, {200, 300, 0});
      changer->slide->from = {0, 100, 0};
      changer->slide->SetEnabled(false);
    }
    screen.Run(1);
    ASSERT_GE(changer->presentsAtEnd, 1) << ambientLoop;
    EXPECT_EQ(changer->presentsAfter, changer->presentsAtEnd + 1) << ambientLoop;
    if (ambientLoop) {
      EXPECT_TRUE(changer->betweenFrames) << "the case meant: a frame run for the wait alone";
    }
  }
}

}  // namespace
