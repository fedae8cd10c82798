#pragma once
// Owns the scene and runs frames. Step() runs exactly one frame in this order:
// time, input, Start, FixedUpdate, Update, routines, LateUpdate, after-late-update hooks, draw,
// end-of-frame routines, destruction. Windows, renderers and input devices plug in through the hooks.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Scene.h"

namespace engine {

// AfterLateUpdate hooks see the frame's final state before it is drawn, whatever the order of
// the components' LateUpdates.
enum class FramePhase { Input, AfterLateUpdate, Draw };

class FrameHost;
class FramePacer;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running now (the last one constructed and not yet destroyed).
  static Engine* current();

  Scene& scene() { return *m_scene; }
  // Destroys every node of the current scene and starts an empty one.
  void ResetScene();
  // At the end of this frame (after destruction), replaces the scene by a new one that the
  // builder fills; safe to call from a component of the scene being replaced.
  void LoadScene(std::function<void(Engine&)> builder);

  void Step(float realSeconds);
  // Runs frames until Application::Quit() or maxFrames (0: no limit). With realtime set it
  // feeds the wall clock's step; otherwise a fixed step of 1/60 s.
  int Run(int maxFrames, bool realtime);
  // One paced frame at `now` (seconds on the pacer's clock): steps the real time since the
  // last paced frame and tells the pacer what the frame asked for. A browser's frame callback
  // calls it when the pacer says a frame is due; RunPaced is the desktop's loop around it.
  void StepPaced(FramePacer& pacer, double now);
  // Runs frames when the pacer says they are due, sleeping on the host's events in between and
  // not at all while it is hidden.
  int RunPaced(FramePacer& pacer, FrameHost& host, int maxFrames);
  void SetPaused(bool paused);
  // While a hold answers true at the start of a frame, the scene's clocks stand still: game and
  // unscaled time, fixed steps and timed waits, as for an app under a full-screen ad or in the
  // background. Frames still run, so hooks, overlays and waits on real time go on. A paced loop
  // holds the scene over the time its host was hidden.
  int AddSceneHold(std::function<bool()> held);
  void RemoveSceneHold(int id);
  bool sceneHeld() const { return m_held; }

  using Hook = std::function<void()>;
  int AddHook(FramePhase phase, Hook hook);
  void RemoveHook(int id);

 private:
  struct HookEntry {
    int id;
    FramePhase phase;
    Hook hook;
  };
  void RunHooks(FramePhase phase);

  std::unique_ptr<Scene> m_scene;
  std::function<void(Engine&)> m_pendingScene;
  std::vector<HookEntry> m_hooks;
  int m_nextHook = 1;
  std::vector<std::pair<int, std::function<bool()>>> m_holds;
  bool m_held = false;
  bool m_hostWasHidden = false;
  bool m_presentHeld = false;  // the paced frame being stepped may not present
  bool AnyHold() const;
  double m_fixedTime = 0;
  double m_lastPacedFrame = -1;
  // This engine's clock while another engine's is in Time.
  Time::State m_clock;
  void TakeClock();
};

}  // namespace engine
