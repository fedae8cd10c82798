#include "app/QuitSignals.h"

#include <SDL2/SDL.h>

#include <csignal>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace firelane {
namespace {
volatile std::sig_atomic_t g_signal = 0;

// Quitting at once (a lock-free flag) also ends a loop asleep while the window is hidden.
extern "C" void OnQuitSignal(int sig) {
  g_signal = sig;
  engine::Application::Quit();
}
}  // namespace

void InstallQuitSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

void WatchQuitSignals(engine::Engine& engine) {
  engine.AddHook(engine::FramePhase::Input, [] {
    if (g_signal != 0) engine::Application::Quit();
  });
}

int QuitSignal() { return g_signal; }

void ResetQuitSignalForTests() { g_signal = 0; }

int ExitCodeAfterSignals(int code) { return g_signal != 0 ? 128 + g_signal : code; }

}  // namespace firelane
