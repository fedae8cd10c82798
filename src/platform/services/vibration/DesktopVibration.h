#pragma once
// A desktop has no vibration motor: a connected game controller rumbles instead, and without
// one the buzz is a log line.
#include "platform/services/vibration/Vibration.h"

struct _SDL_GameController;

namespace engine {

class DesktopVibration : public Vibration {
 public:
  explicit DesktopVibration(int durationMs = 400);
  ~DesktopVibration() override;
  DesktopVibration(const DesktopVibration&) = delete;
  DesktopVibration& operator=(const DesktopVibration&) = delete;

  void Vibrate() override;

 private:
  // The controller in use, opened on first need and dropped when it is unplugged.
  _SDL_GameController* Controller();

  int m_durationMs;
  bool m_sdlReady = false;
  _SDL_GameController* m_controller = nullptr;
};

}  // namespace engine
