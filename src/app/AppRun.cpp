#include "app/AppRun.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/QuitSignals.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/FramePacer.h"
#include "platform/render/Texture.h"
#include "platform/text/FontLibrary.h"
#include "platform/window/OffscreenSurface.h"
#include "platform/window/Window.h"

namespace firelane {

bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384)
    return false;
  width = w;
  height = h;
  return true;
}

int RunHeadless(const RunOptions& o, const SceneBuilder& build) {
  engine::AudioDevice::OpenSilent();  // sounds keep their timing without a sound card
  {
    engine::Engine eng;
    WatchQuitSignals(eng);
    if (build) build(eng);
    const int ran = eng.Run(o.frames, false);
    std::printf("firelane: ran %d frames headless\n", ran);
    eng.ResetScene();
  }
  // The scene's labels opened fonts the library keeps until told.
  engine::FontLibrary::CloseAll();
  return ExitCodeAfterSignals(0);
}

int RunScreenshot(const RunOptions& o, const SceneBuilder& build) {
  int code = 1;
  engine::AudioDevice::OpenSilent();
  {
    engine::Engine eng;
    auto surface = engine::OffscreenSurface::Create(o.width, o.height);
    if (!surface) return 1;
    surface->Attach(eng);
    WatchQuitSignals(eng);
    if (build) build(eng);
    const int frames = o.frames > 0 ? o.frames : 3;
    eng.Run(frames, false);
    if (QuitSignal() == 0 && surface->SavePng(o.screenshotPath)) {
      std::printf("firelane: wrote %s (%dx%d after %d frames)\n", o.screenshotPath.c_str(), o.width, o.height, frames);
      code = 0;
    }
    eng.ResetScene();
  }
  engine::FontLibrary::CloseAll();
  return ExitCodeAfterSignals(code);
}

std::unique_ptr<engine::Window> OpenGameWindow(const RunOptions& o) {
  engine::WindowOptions wo;
  wo.fullscreen = o.fullscreen;
  if (o.sizeGiven) {
    wo.width = o.width;
    wo.height = o.height;
  }
  auto window = engine::Window::Create(wo);
  if (window) engine::AudioDevice::Open();  // falls back to silence, with one warning, without a device
  return window;
}

void CloseGameWindowRun() {
  engine::Texture::DropDecodedAhead();
  engine::FontLibrary::CloseAll();
  engine::AudioDevice::Close();
  SDL_Quit();
}

int RunWindowed(const RunOptions& o, const SceneBuilder& build) {
#ifdef __EMSCRIPTEN__
  {
    // The browser runs the frames after this call has given up its stack (only main's frame
    // stays), so the window and the engine live in static storage for the life of the page.
    static std::unique_ptr<engine::Window> window = OpenGameWindow(o);
    if (!window) return 1;
    static engine::Engine eng;
    window->Attach(eng);
    if (build) build(eng);
    eng.Run(o.frames, true);  // does not return
  }
#endif
  {
    auto window = OpenGameWindow(o);
    if (!window) {
      CloseGameWindowRun();
      return 1;
    }
    engine::Engine eng;
    window->Attach(eng);
    WatchQuitSignals(eng);
    if (build) build(eng);
    // Frames only when something moves, at the display's rate while it matters.
    engine::FramePacer pacer({window->refreshRate(), 30, 30});
    eng.RunPaced(pacer, *window, o.frames);
    eng.ResetScene();
    // The window outlives the engine here: its hooks go before the engine does.
    window->Detach();
  }
  CloseGameWindowRun();
  return ExitCodeAfterSignals(0);
}

}  // namespace firelane
