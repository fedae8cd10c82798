#pragma once
// The desktop window: SDL2, 540 x 960 by default, resizable and high-DPI aware. Hooked into an
// engine, it pumps SDL events in the frame's input phase (keys and typed text into
// engine::Input, mouse and fingers into the UI camera's queue, quit into Application::Quit)
// and draws every UI root of the scene in the draw phase: only when the picture changed, and
// never while hidden, minimised or in the background. As a frame host it lets a paced loop
// sleep on its events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameHost.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/StillLayers.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;
class SdlRenderer;

struct WindowOptions {
  std::string title = "Firelane";
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  bool softwareRenderer = false;
  Color clearColour{0, 0, 0, 1};
};

class Window : public FrameHost {
 public:
  // Null (logged) when SDL has no video device.
  static std::unique_ptr<Window> Create(const WindowOptions& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Attach(Engine& engine);
  void Detach();
  // Reads every pending event; Attach calls it in the input phase.
  void PumpEvents();
  // Clears, draws the scene's UI and presents when it differs from what the screen shows;
  // Attach calls it in the draw phase. Nothing while the window cannot be seen.
  void DrawFrame();
  // Asks for a new size in window units (what --size gives); the screen follows at once when
  // the system grants it, else when its size event comes. False when SDL refused.
  bool Resize(int width, int height);
  // The next frame is presented even when it looks the same (the screen's contents were lost).
  void ForceRedraw() { m_forceRedraw = true; }
  int presentCount() const { return m_presents; }
  const StillLayers& stillLayers() const { return m_still; }
  // The same for what lies under a popup's blurred backdrop, which the blur takes in again
  // whenever it changes.
  const StillLayers& backdropStillLayers() const { return m_backdropStill; }
  // The display's refresh rate (60 when the system does not say) and whether presenting waits for it.
  double refreshRate() const;
  bool vsync() const;

  double Now() override;
  void WaitForEvents(double seconds) override;
  bool visible() const override { return m_shown && !m_minimised && !m_background; }
  bool TakeInputArrived() override;

  SdlRenderer& renderer() { return *m_renderer; }
  IntVec2 drawableSize() const;
  // Raw events for the parts that need more than keys (touch and mouse input).
  using EventListener = std::function<void(const SDL_Event&)>;
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

 private:
  Window(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, const WindowOptions& options);
  void RefreshScreenSize();
  void OnWindowEvent(uint8_t event);
  void QueueTouch(const SDL_Event& e);
  // Paints the frame inside the damage on the current target; false when it painted it all.
  bool PaintDamage(const std::vector<IntRect>& damage);

  SDL_Window* m_window;
  std::unique_ptr<SdlRenderer> m_renderer;
  WindowOptions m_options;
  Engine* m_engine = nullptr;
  int m_inputHook = 0, m_drawHook = 0;
  std::vector<std::pair<int, EventListener>> m_listeners;
  int m_nextListener = 1;
  Vec2 m_mouse;
  DrawList m_frame, m_onScreen;
  std::shared_ptr<Texture> m_canvas;  // what the screen shows, repainted where it changes
  StillLayers m_still;
  StillLayers m_backdropStill;
  DrawList m_backdropSource, m_backdropSourceShown;  // before the mark: this frame's, and the kept picture's
  bool m_forceRedraw = true;
  bool m_shown = true, m_minimised = false, m_background = false;
  bool m_inputArrived = false;
  int m_presents = 0;
};

}  // namespace engine
