/*
 * Steps a scene through one frame at a time and drives those steps from a plain loop, a browser
 * callback or a paced loop. Step first moves the shared Time fields, then takes the scene and the
 * hooks through their phases, and swaps in a requested scene last. Time is global while several
 * engines may be alive, so the engine that steps first loads its own clock and the previous
 * owner's is saved.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/BrowserFrames.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/FrameHost.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Live engines, oldest first; the newest is the current one.
std::vector<Engine*> g_live;
// The engine whose clock the Time fields hold.
Engine* g_clockOwner = nullptr;
}  // namespace

Engine::Engine() : m_scene(std::make_unique<Scene>()) {
  // Must come before the reset: it stores the previous owner's clock, which Time::Reset would
  // otherwise wipe.
  TakeClock();
  Time::Reset();
  Input::Reset();
  Application::ResetQuit();
  g_live.push_back(this);
}

Engine::~Engine() {
  m_scene.reset();
  g_live.erase(std::find(g_live.begin(), g_live.end(), this));
  // This engine's clock is dropped rather than saved: with no owner set, TakeClock only loads the
  // newest remaining engine's.
  if (g_clockOwner == this) {
    g_clockOwner = nullptr;
    if (!g_live.empty()) g_live.back()->TakeClock();
  }
}

Engine* Engine::current() { return g_live.empty() ? nullptr : g_live.back(); }

void Engine::TakeClock() {
  if (g_clockOwner == this) return;
  if (g_clockOwner) g_clockOwner->m_clock = Time::Save();
  Time::Load(m_clock);
  g_clockOwner = this;
}

void Engine::ResetScene() {
  m_scene.reset();
  m_scene = std::make_unique<Scene>();
}

void Engine::Step(float realSeconds) {
  TakeClock();
  realSeconds = std::max(realSeconds, 0.f);
  m_held = m_hostWasHidden || AnyHold();
  // Only the real-time clock takes the whole gap. With a maximum of 0.1 and a time scale of 0.5, a
  // 2 s gap adds 0.1 to unscaled time, 0.05 to game time and 2 to real time.
  const float unscaled = m_held ? 0.f : std::min(realSeconds, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = unscaled;
  Time::deltaTime = unscaled * Time::timeScale;
  Time::timeAsDouble += static_cast<double>(Time::deltaTime);
  Time::unscaledTimeAsDouble += static_cast<double>(unscaled);
  Time::realtimeAsDouble += static_cast<double>(realSeconds);
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  Time::realtimeSinceStartup = static_cast<float>(Time::realtimeAsDouble);
  ++Time::frameCount;
  FrameActivity::BeginFrame(m_presentHeld);

  // The window pumps its events in the input hooks; the keys it queues are this frame's.
  RunHooks(FramePhase::Input);
  Input::BeginFrame();
  m_scene->RunStarts();

  const double fixedStep = Time::fixedDeltaTime;
  if (fixedStep > 0) {
    const float frameDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    // Catches up with game time in whole steps and leaves the rest for later frames: from zero, a
    // 0.05 s frame with a 0.02 s step runs at 0.02 and 0.04. The small tolerance keeps rounding
    // from delaying a step that is just due.
    while (m_fixedTime + fixedStep <= Time::timeAsDouble + 1e-9) {
      m_fixedTime += fixedStep;
      Time::fixedTime = static_cast<float>(m_fixedTime);
      m_scene->RunFixedUpdate();
    }
    Time::deltaTime = frameDelta;
  }

  m_scene->RunUpdate();
  m_scene->RunRoutines(RoutinePhase::AfterUpdate);
  m_scene->RunLateUpdate();
  RunHooks(FramePhase::AfterLateUpdate);
  RunHooks(FramePhase::Draw);
  m_scene->RunRoutines(RoutinePhase::EndOfFrame);
  m_scene->FlushDestroyed();
  if (m_pendingScene) {
    // Moved out and cleared before it runs, so a builder that calls LoadScene itself queues
    // another change for the end of the next frame.
    auto builder = std::move(m_pendingScene);
    m_pendingScene = nullptr;
    ResetScene();
    builder(*this);
  }
}

void Engine::LoadScene(std::function<void(Engine&)> builder) { m_pendingScene = std::move(builder); }

int Engine::Run(int maxFrames, bool realtime) {
#ifdef __EMSCRIPTEN__
  if (realtime) RunInBrowserFrames(*this, maxFrames);
#endif
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frames = 0;
  while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    float dt = 1.f / 60.f;
    if (realtime) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    Step(dt);
    ++frames;
  }
  return frames;
}

void Engine::StepPaced(FramePacer& pacer, double now) {
  // The negative start value marks the first paced frame, which steps by zero.
  const double elapsed = m_lastPacedFrame < 0 ? 0 : now - m_lastPacedFrame;
  m_lastPacedFrame = now;
  m_presentHeld = !pacer.PresentDue(now);
  Step(static_cast<float>(elapsed));
  m_presentHeld = false;
  // Cleared only after the step, so the first frame after a hidden spell is a held one: 30 s
  // hidden add 30 s to real time and nothing to game time.
  m_hostWasHidden = false;
  // Nothing of a held scene moves: the overlay over it asks for no more than the idle rate.
  const double timerDue = now + std::min(m_scene->SecondsUntilTimedWait(), FrameActivity::frameDueIn());
  pacer.FrameRan(now, m_held ? FrameDemand::Idle : FrameActivity::demand(), timerDue,
                 m_held ? 0 : FrameActivity::ambientHz());
}

int Engine::RunPaced(FramePacer& pacer, FrameHost& host, int maxFrames) {
  int frames = 0;
  while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    const bool visible = host.visible();
    if (!visible) m_hostWasHidden = true;
    pacer.SetVisible(visible);
    if (host.TakeInputArrived()) pacer.InputArrived();
    const double now = host.Now();
    // No slack: the host sleeps until the frame is due, never short of it.
    if (!pacer.ShouldRunFrame(now, 0)) {
      host.WaitForEvents(pacer.SecondsUntilNextFrame(now));
      continue;
    }
    StepPaced(pacer, now);
    ++frames;
  }
  return frames;
}

void Engine::SetPaused(bool paused) { m_scene->SendApplicationPause(paused); }

int Engine::AddSceneHold(std::function<bool()> held) {
  m_holds.emplace_back(m_nextHook, std::move(held));
  return m_nextHook++;
}

void Engine::RemoveSceneHold(int id) {
  std::erase_if(m_holds, [id](const auto& h) { return h.first == id; });
}

bool Engine::AnyHold() const {
  // Walks the live list, not a copy, so a hold's function must not add or remove holds.
  for (const auto& [id, held] : m_holds)
    if (held && held()) return true;
  return false;
}

int Engine::AddHook(FramePhase phase, Hook hook) {
  m_hooks.push_back({m_nextHook, phase, std::move(hook)});
  return m_nextHook++;
}

void Engine::RemoveHook(int id) {
  std::erase_if(m_hooks, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  // Copy: a hook may add or remove hooks.
  auto hooks = m_hooks;
  // A hook removed during this pass still runs in it, and one added waits for the phase's next
  // pass.
  for (auto& h : hooks)
    if (h.phase == phase) h.hook();
}

}  // namespace engine
