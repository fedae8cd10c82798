#include "platform/core/BrowserFrames.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#endif

namespace engine {

float BrowserFrameStep(double gapSeconds) {
  constexpr double kLongest = 0.25;
  return static_cast<float>(std::clamp(gapSeconds, 0.0, kLongest));
}

#ifdef __EMSCRIPTEN__
namespace {

// clang-format off
EM_JS(void, FirelaneFrameDone, (int frames), {
  if (Module.onFirelaneFrame) Module.onFirelaneFrame(frames);
});
EM_JS(void, FirelaneFarewell, (), {
  if (Module.firelaneFarewell) Module.firelaneFarewell();
});
// clang-format on

struct BrowserLoop {
  Engine* engine = nullptr;
  int maxFrames = 0;
  int frames = 0;
  double last = 0;
};

void OneFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  const double now = emscripten_get_now();
  const float dt = loop->frames == 0 ? 1.f / 60.f : BrowserFrameStep((now - loop->last) / 1000.0);
  loop->last = now;
  loop->engine->Step(dt);
  ++loop->frames;
  FirelaneFrameDone(loop->frames);
  if (loop->maxFrames > 0 && loop->frames >= loop->maxFrames) {
    emscripten_cancel_main_loop();
  } else if (Application::quitRequested()) {
    // A page cannot close itself: the loop waits behind the page's farewell, which a touch
    // ends (firelane_page_resume), on the screen the game quit from.
    Application::ResetQuit();
    emscripten_pause_main_loop();
    FirelaneFarewell();
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void firelane_page_resume() { emscripten_resume_main_loop(); }
// The page's history back (a phone's back gesture) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void firelane_page_back() {
  Input::QueueKeyDown(Key::Back);
  Input::QueueKeyUp(Key::Back);
}

void RunInBrowserFrames(Engine& engine, int maxFrames) {
  // Static because the final 1 in the call below unwinds this function's stack, while OneFrame
  // keeps using the pointer.
  static BrowserLoop loop;
  loop = BrowserLoop{&engine, maxFrames, 0, emscripten_get_now()};
  // 0 frames per second: the browser's own frame rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(&OneFrame, &loop, 0, 1);
  __builtin_unreachable();
}
#endif

}  // namespace engine
