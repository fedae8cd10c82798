#include "app/ScriptRun.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/GameInvariants.h"
#include "app/Monkey.h"
#include "common/Format.h"
#include "app/QuitSignals.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlRenderer.h"
#include "platform/storage/SafeFile.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/InputScript.h"
#include "platform/window/OffscreenSurface.h"
#include "platform/window/Window.h"

namespace firelane {
namespace {

// Under AddressSanitizer freed memory waits in its quarantine and resident memory swings by
// hundreds of MiB; it finds leaks itself, so the monkey's memory rule is not judged there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeansGrowth = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMemoryMeansGrowth = false;
#else
constexpr bool kResidentMemoryMeansGrowth = true;
#endif
#else
constexpr bool kResidentMemoryMeansGrowth = true;
#endif

// A script without a quit of its own ends the run; a safety net for one that never ends.
constexpr int kMaxScriptFrames = 60 * 60 * 10;
// Far beyond any hand-written script; a bigger file (or a device) is refused, not read.
constexpr std::size_t kMaxScriptBytes = 4 << 20;

bool Load(const std::string& path, engine::ParsedScript& out) {
  const auto read = engine::SafeFile::ReadRegular(path, kMaxScriptBytes);
  if (!read.ok()) {
    std::fprintf(stderr, "firelane: cannot read the script %s: %s\n", path.c_str(),
                 read.absent ? "no such file" : read.error.c_str());
    return false;
  }
  out = engine::ParseInputScript(std::string(read.bytes.begin(), read.bytes.end()));
  for (const std::string& e : out.errors) std::fprintf(stderr, "firelane: %s: %s\n", path.c_str(), e.c_str());
  return out.errors.empty();
}

// Plays the script through a player component; when the scene is replaced (a button that loads
// another scene), a new player in the new scene goes on after the command that was playing.
using Screenshot = std::function<bool(const std::string&)>;
using Resize = std::function<bool(int width, int height)>;

int Play(engine::Engine& eng, const engine::ParsedScript& script, const RunOptions& o, const Screenshot& shoot,
         const Resize& resize) {
  int failed = 0;
  uint64_t playerId = 0;
  size_t resumeAt = 0;
  bool finished = false;
  auto attach = [&](size_t from) {
    engine::Node* n = eng.scene().CreateNode("ScriptPlayer");
    auto* player = n->AddComponent<engine::ScriptPlayer>();
    player->commands = script.commands;
    player->startAt = from;
    player->onScreenshot = [&](const std::string& path) {
      if (shoot(path))
        std::printf("firelane: wrote %s\n", path.c_str());
      else
        ++failed;
    };
    player->onResize = [&](int w, int h) {
      if (resize(w, h)) return true;
      ++failed;
      return false;
    };
    playerId = n->id();
  };
  attach(0);
  const int hook = eng.AddHook(engine::FramePhase::Draw, [&] {
    engine::Node* n = eng.scene().NodeById(playerId);
    auto* player = n ? n->GetComponent<engine::ScriptPlayer>() : nullptr;
    if (!player) {
      if (resumeAt < script.commands.size()) attach(resumeAt);
      else finished = true;
    } else {
      resumeAt = player->currentIndex() + 1;
      finished = player->finished();
    }
    if (finished) engine::Application::Quit();
  });
  const int ran = eng.Run(o.frames > 0 ? o.frames : kMaxScriptFrames, false);
  eng.RemoveHook(hook);
  std::printf("firelane: played %s in %d frames%s\n", o.scriptPath.c_str(), ran,
              finished ? "" : " (stopped before its end)");
  return failed == 0 && finished ? 0 : 1;
}

// Plays `run` on a game window, or on an offscreen surface that only builds each frame's draw
// list and rasterises the frames a screenshot saves (the software renderer is slow at phone
// sizes). False when neither could be made.
bool OnRunEngine(const RunOptions& o, bool windowed,
                 const std::function<void(engine::Engine&, const Screenshot&, const Resize&)>& run) {
  if (windowed) {
    {
      auto window = OpenGameWindow(o);
      if (!window) return false;
      engine::Engine eng;
      window->Attach(eng);
      WatchQuitSignals(eng);
      run(eng, [&](const std::string& path) {
        // Read before presenting: the back buffer is undefined once shown.
        engine::SdlRenderer& r = window->renderer();
        r.SetTarget(nullptr);
        r.Clear({0, 0, 0, 1});
        engine::UIDrawer::Draw(eng.scene(), r);
        const bool ok = engine::SaveScreenshot(r, path);
        r.Present();
        return ok;
      }, [&](int w, int h) { return window->Resize(w, h); });
      // The window outlives the engine here: its hooks go before the engine does.
      window->Detach();
    }
    CloseGameWindowRun();
    return true;
  }
  engine::AudioDevice::OpenSilent();
  {
    engine::Engine eng;
    auto surface = engine::OffscreenSurface::Create(o.width, o.height);
    if (!surface) return false;
    surface->Attach(eng);
    surface->SetRasteriseEveryFrame(false);
    WatchQuitSignals(eng);
    run(eng, [&](const std::string& path) {
      surface->DrawFrame();
      return surface->SavePng(path);
    }, [&](int w, int h) { return surface->Resize(w, h); });
  }
  engine::FontLibrary::CloseAll();
  return true;
}

}  // namespace

int RunScript(const RunOptions& o, const SceneBuilder& build, bool windowed) {
  engine::ParsedScript script;
  if (!Load(o.scriptPath, script)) return 2;
  engine::Application::ResetQuit();
  int code = 1;
  const bool ran = OnRunEngine(o, windowed, [&](engine::Engine& eng, const Screenshot& screenshot, const Resize& resize) {
    if (build) build(eng);
    code = Play(eng, script, o, screenshot, resize);
    eng.ResetScene();
  });
  if (!ran) return 1;
  return ExitCodeAfterSignals(code);
}

namespace {
// Resident memory of the process, MiB.
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

int RunMonkey(const RunOptions& o, const SceneBuilder& build, bool windowed, const MonkeyOptions& m) {
  engine::Application::ResetQuit();
  Monkey monkey(m.events, m.seed);
  GameInvariants rules;
  int64_t broken = 0;
  std::vector<double> rss;  // at every tenth of the run
  const int64_t every = std::max<int64_t>(1, m.events / 10);
  if (m.checkGame)
    monkey.afterEvent = [&] {
      if (auto why = rules.Check()) {
        if (++broken <= 10)
          std::fprintf(stderr, "firelane: monkey event %lld broke a rule: %s\n",
                       static_cast<long long>(monkey.eventsDone()), why->c_str());
      }
      if (monkey.eventsDone() % every == 0) rss.push_back(ResidentMiB());
    };
  int64_t checkedAt = 0;
  int64_t restarts = 0;
  auto run = [&](engine::Engine& eng) {
    if (build) build(eng);
    monkey.Attach(eng);
    // A player who quits (the exit popup's Yes) starts the game again: the monkey goes on
    // until its events are played. A signal still ends the run.
    auto restartOnQuit = [&] {
      if (!engine::Application::quitRequested() || monkey.finished() || QuitSignal() != 0) return false;
      engine::Application::ResetQuit();
      ++restarts;
      eng.LoadScene(build);
      return true;
    };
    const int hook = eng.AddHook(engine::FramePhase::Draw, [&] {
      if (monkey.finished()) engine::Application::Quit();
      else restartOnQuit();
    });
    int ran = 0;
    do {
      ran += eng.Run(o.frames > 0 ? o.frames - ran : 0, windowed);
    } while ((o.frames <= 0 || ran < o.frames) && restartOnQuit());
    eng.RemoveHook(hook);
    monkey.Detach();
    checkedAt = ran;
    eng.ResetScene();
  };
  if (!OnRunEngine(o, windowed, [&](engine::Engine& eng, const Screenshot&, const Resize&) { run(eng); })) return 1;
  std::printf("firelane: monkey played %lld of %lld events (%lld taps, %lld drags, %lld back keys) in %lld frames, "
              "%lld restarts after a quit, seed %u%s\n",
              static_cast<long long>(monkey.eventsDone()), static_cast<long long>(m.events),
              static_cast<long long>(monkey.taps()), static_cast<long long>(monkey.drags()),
              static_cast<long long>(monkey.backs()), static_cast<long long>(checkedAt),
              static_cast<long long>(restarts), m.seed, monkey.finished() ? "" : " (stopped before its end)");
  bool flat = true;
  if (m.checkGame) {
    std::string figures;
    for (double r : rss) figures += Format(" {0:f1}", r);
    // By half-way the screens, popups and boards met have been made once (a board and its
    // pack's art on their first stage); from there on the run must not grow, give or take the
    // allocator's slack.
    if (kResidentMemoryMeansGrowth && rss.size() >= 4 && rss.back() > rss[rss.size() / 2] + 16) flat = false;
    std::printf("firelane: monkey checked %lld events (%lld on a board, %d stage starts), %lld broken rules; "
                "resident MiB at each tenth:%s%s\n",
                static_cast<long long>(rules.checks()), static_cast<long long>(rules.boardChecks()),
                rules.stagesSeen(), static_cast<long long>(broken), figures.c_str(),
                !flat ? " (memory grew)" : kResidentMemoryMeansGrowth ? "" : " (not judged under AddressSanitizer)");
  }
  return ExitCodeAfterSignals(monkey.finished() && broken == 0 && flat ? 0 : 1);
}

}  // namespace firelane
