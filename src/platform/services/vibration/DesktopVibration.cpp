/*
 * Rumbles a game controller found on demand, or logs the buzz when none can. The constructor's SDL
 * start-up decides what follows: if it failed, Controller() returns null and Vibrate() goes
 * straight to the log.
 */
#include "platform/services/vibration/DesktopVibration.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Registered.h"

namespace engine {
namespace {
engine::Registered<Vibration> g_current;
}

Vibration* Vibration::current() { return g_current; }
void Vibration::SetCurrent(Vibration* service) { g_current = service; }

DesktopVibration::DesktopVibration(int durationMs) : m_durationMs(durationMs) {
  m_sdlReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m_sdlReady)
    Log::Write(LogLevel::Warning, std::string("[Vibration] no game controller support: ") + SDL_GetError());
}

DesktopVibration::~DesktopVibration() {
  // The controller must be closed before its subsystem shuts down, and the shutdown must match a
  // start-up that succeeded, as SDL counts them.
  if (m_controller) SDL_GameControllerClose(m_controller);
  if (m_sdlReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* DesktopVibration::Controller() {
  if (!m_sdlReady) return nullptr;
  // An unplugged controller's handle stays non-null, so it is dropped here to let the search below
  // find another.
  if (m_controller && !SDL_GameControllerGetAttached(m_controller)) {
    SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
  }
  if (!m_controller) {
    SDL_GameControllerUpdate();
    // A failed open leaves null, so the search moves on to the next device.
    for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i)
      if (SDL_IsGameController(i)) m_controller = SDL_GameControllerOpen(i);
  }
  return m_controller;
}

void DesktopVibration::Vibrate() {
  if (SDL_GameController* c = Controller()) {
    if (SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, static_cast<Uint32>(m_durationMs)) == 0) return;
    Log::Write(LogLevel::Info, std::string("[Vibration] the controller cannot rumble: ") + SDL_GetError());
  }
  Log::Write(LogLevel::Info, "[Vibration] buzz (" + std::to_string(m_durationMs) + " ms, no controller to rumble)");
}

}  // namespace engine
