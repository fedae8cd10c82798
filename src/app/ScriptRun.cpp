#include "app/ScriptRun.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/InputScript.h"
#include "platform/window/OffscreenSurface.h"
#include "platform/window/Window.h"

namespace firelane {
namespace {

// A script without a quit of its own ends the run; a safety net for one that never ends.
constexpr int kMaxScriptFrames = 60 * 60 * 10;

bool Load(const std::string& path, engine::ParsedScript& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "firelane: cannot read the script %s\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  out = engine::ParseInputScript(text.str());
  for (const std::string& e : out.errors) std::fprintf(stderr, "firelane: %s: %s\n", path.c_str(), e.c_str());
  return out.errors.empty();
}

// Plays the script through a player component; when the scene is replaced (a button that loads
// another scene), a new player in the new scene goes on after the command that was playing.
int Play(engine::Engine& eng, const engine::ParsedScript& script, const RunOptions& o,
         const std::function<bool(const std::string&)>& shoot) {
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

}  // namespace

int RunScript(const RunOptions& o, const SceneBuilder& build, bool windowed) {
  engine::ParsedScript script;
  if (!Load(o.scriptPath, script)) return 2;
  engine::Application::ResetQuit();
  int code = 1;
  if (windowed) {
    {
      auto window = OpenGameWindow(o);
      if (!window) return 1;
      engine::Engine eng;
      window->Attach(eng);
      if (build) build(eng);
      code = Play(eng, script, o, [&](const std::string& path) {
        // Read before presenting: the back buffer is undefined once shown.
        engine::SdlRenderer& r = window->renderer();
        r.SetTarget(nullptr);
        r.Clear({0, 0, 0, 1});
        engine::UIDrawer::Draw(eng.scene(), r);
        const bool ok = engine::SaveScreenshot(r, path);
        r.Present();
        return ok;
      });
      eng.ResetScene();
    }
    CloseGameWindowRun();
    return code;
  }
  engine::AudioDevice::OpenSilent();
  {
    engine::Engine eng;
    auto surface = engine::OffscreenSurface::Create(o.width, o.height);
    if (!surface) return 1;
    surface->Attach(eng);
    if (build) build(eng);
    code = Play(eng, script, o, [&](const std::string& path) {
      surface->DrawFrame();
      return surface->SavePng(path);
    });
    eng.ResetScene();
  }
  engine::FontLibrary::CloseAll();
  return code;
}

}  // namespace firelane
