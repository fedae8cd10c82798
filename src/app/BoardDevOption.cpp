#include "app/BoardDevOption.h"

#include <SDL2/SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UICamera.h"

namespace firelane {
namespace {

// The window reads SDL's events; this watch turns the mouse and fingers into UI camera events.
int ForwardPointer(void*, SDL_Event* e) {
  using P = engine::TouchEvent::Phase;
  auto send = [](P phase, int id, float x, float y, bool mouse) {
    engine::TouchEvent t;
    t.phase = phase;
    t.id = id;
    t.screen = {x, y};
    t.mouse = mouse;
    engine::UICamera::QueueEvent(t);
  };
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e->button.which == SDL_TOUCH_MOUSEID || e->button.button != SDL_BUTTON_LEFT) break;
      send(e->type == SDL_MOUSEBUTTONDOWN ? P::Down : P::Up, -1, static_cast<float>(e->button.x),
           static_cast<float>(e->button.y), true);
      break;
    case SDL_MOUSEMOTION:
      if (e->motion.which == SDL_TOUCH_MOUSEID || !(e->motion.state & SDL_BUTTON_LMASK)) break;
      send(P::Move, -1, static_cast<float>(e->motion.x), static_cast<float>(e->motion.y), true);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      send(e->type == SDL_FINGERDOWN ? P::Down : e->type == SDL_FINGERUP ? P::Up : P::Move,
           static_cast<int>(e->tfinger.fingerId), e->tfinger.x * w, e->tfinger.y * h, false);
      break;
    default: break;
  }
  return 1;
}

}  // namespace

void AddBoardDevOptions(CLI::App& app, BoardDevCli& cli) {
  app.add_flag("--board-dev", cli.enabled, "Show one stage's board to try it (development scene)");
  app.add_option("--stage", cli.options.stageNum, "Stage number for --board-dev (channel * 100 + index)");
  app.add_option("--board-size", cli.options.boardSize, "--board-dev on a generated stage of this size (4..8)")
      ->check(CLI::Range(4, 8));
  app.add_option("--seed", cli.options.seed, "Seed of the generated stage");
  app.add_option("--pose", cli.options.pose, "What plays by itself: play, hint, swap or solve")
      ->check(CLI::IsMember({"", "play", "hint", "swap", "solve"}));
}

SceneBuilder BoardDevBuilder(const BoardDevCli& cli) {
  return [cli](engine::Engine& e) {
    // Tables are decrypted with the settings store's cipher; the scene keeps no progress.
    static engine::MemorySettingsStore store;
    if (!engine::SettingsStore::current()) engine::SettingsStore::SetCurrent(&store);
    SDL_DelEventWatch(ForwardPointer, nullptr);
    SDL_AddEventWatch(ForwardPointer, nullptr);
    if (!BuildBoardDevScene(e.scene(), cli.options)) engine::Application::Quit();
  };
}

}  // namespace firelane
