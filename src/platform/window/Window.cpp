#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameActivity.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIInput.h"
#include "platform/window/KeyMap.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Write(LogLevel::Error, std::string("[Window] SDL video: ") + SDL_GetError());
    return nullptr;
  }
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why QueueTouch scales mouse positions.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                   flags);
  if (!w) {
    Log::Write(LogLevel::Error, std::string("[Window] cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  auto r = SdlRenderer::ForWindow(w, o.vsync, o.softwareRenderer);
  if (!r) {
    // No Window owns the handle yet, so it has to be destroyed here when the renderer fails.
    SDL_DestroyWindow(w);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(w, std::move(r), o));
}

Window::Window(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, const WindowOptions& options)
    : m_window(window), m_renderer(std::move(renderer)), m_options(options) {
  // The starting state is read from the window itself; later changes arrive only as events in
  // OnWindowEvent.
  const Uint32 flags = SDL_GetWindowFlags(window);
  m_shown = (flags & SDL_WINDOW_HIDDEN) == 0;
  m_minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
  RefreshScreenSize();
}

Window::~Window() {
  // The hooks capture this, so they go first. The renderer draws into the window and has to be
  // released while the window still exists.
  Detach();
  m_renderer.reset();
  SDL_DestroyWindow(m_window);
}

void Window::Attach(Engine& engine) {
  // Attaching again replaces the earlier pair of hooks instead of adding a second one. The engine
  // is kept as a plain pointer, so it must outlive the attachment.
  Detach();
  m_engine = &engine;
  m_inputHook = engine.AddHook(FramePhase::Input, [this] { PumpEvents(); });
  m_drawHook = engine.AddHook(FramePhase::Draw, [this] { DrawFrame(); });
}

void Window::Detach() {
  if (!m_engine) return;
  m_engine->RemoveHook(m_inputHook);
  m_engine->RemoveHook(m_drawHook);
  m_engine = nullptr;
}

IntVec2 Window::drawableSize() const { return m_renderer->outputSize(); }

void Window::RefreshScreenSize() {
  const IntVec2 s = m_renderer->outputSize();
  Screen::SetSize(s.x, s.y);
}

bool Window::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  SDL_SetWindowSize(m_window, width, height);
  int w = 0, h = 0;
  SDL_GetWindowSize(m_window, &w, &h);
  RefreshScreenSize();
  m_forceRedraw = true;
  return w > 0 && h > 0;
}

void Window::PumpEvents() {
  if (UICamera* cam = UICamera::main()) cam->SyncWithScreen();
  // Text input (and the on-screen keyboard on phones) only while a field has focus.
  const bool typing = UIInput::selection != nullptr;
  // SDL is called only when its state differs from the wanted one, so a field that keeps focus
  // does not restart text input every frame.
  if (typing != static_cast<bool>(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_TEXTINPUT:
        Input::QueueText(e.text.text);
        m_inputArrived = true;
        break;
      case SDL_QUIT: Application::Quit(); break;
      case SDL_KEYDOWN:
        // Auto-repeat is not queued as a new press, but a held key still counts as input having
        // arrived.
        if (!e.key.repeat) Input::QueueKeyDown(KeyFromSdl(e.key.keysym.sym));
        m_inputArrived = true;
        break;
      case SDL_KEYUP:
        Input::QueueKeyUp(KeyFromSdl(e.key.keysym.sym));
        m_inputArrived = true;
        break;
      case SDL_WINDOWEVENT: OnWindowEvent(e.window.event); break;
      case SDL_RENDER_TARGETS_RESET:
        // The contents of render targets are lost at this event, so the partial repaint has
        // nothing to build on and the next frame must be painted whole.
        m_renderer->DropTargets();
        m_forceRedraw = true;
        break;
      case SDL_RENDER_DEVICE_RESET: m_forceRedraw = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEWHEEL:
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        QueueTouch(e);
        // A mouse merely passing over the window moves nothing a phone would see.
        if (e.type != SDL_MOUSEMOTION || e.motion.state != 0) m_inputArrived = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        m_background = true;
        if (m_engine) m_engine->SetPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        m_background = false;
        m_forceRedraw = true;
        if (m_engine) m_engine->SetPaused(false);
        break;
      default: break;
    }
    // Listeners run after the window's own handling, over a copy of the list, so one may add or
    // remove listeners while it runs. A listener removed during an event can still receive that
    // event.
    auto listeners = m_listeners;
    for (auto& [id, l] : listeners) l(e);
  }
}

void Window::OnWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshScreenSize(); m_forceRedraw = true; break;
    case SDL_WINDOWEVENT_HIDDEN: m_shown = false; break;
    case SDL_WINDOWEVENT_SHOWN: m_shown = true; m_forceRedraw = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: m_minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: m_minimised = false; m_forceRedraw = true; break;
    // Uncovered: the system may have thrown away what the window showed.
    case SDL_WINDOWEVENT_EXPOSED: m_forceRedraw = true; break;
    default: break;
  }
}

void Window::QueueTouch(const SDL_Event& e) {
  // Mouse positions are in window points; the UI works in drawable pixels (high-DPI).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(m_window, &ww, &wh);
  const IntVec2 d = drawableSize();
  // Drawable pixels per window point. A window 540 points wide with 1080 pixels gives k.x = 2, so
  // a click at x = 100 is queued at 200. The max keeps a zero-sized window from dividing by zero.
  const Vec2 k{static_cast<float>(d.x) / static_cast<float>(std::max(ww, 1)),
               static_cast<float>(d.y) / static_cast<float>(std::max(wh, 1))};
  TouchEvent t;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; the mouse copies SDL makes of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      t.phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchEvent::Phase::Down : TouchEvent::Phase::Up;
      t.id = -1;
      t.mouse = true;
      t.screen = {static_cast<float>(e.button.x) * k.x, static_cast<float>(e.button.y) * k.y};
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      t.phase = TouchEvent::Phase::Move;
      t.id = -1;
      t.mouse = true;
      t.screen = {static_cast<float>(e.motion.x) * k.x, static_cast<float>(e.motion.y) * k.y};
      // Kept for the wheel, whose events are placed at the last mouse position seen in a motion
      // event.
      m_mouse = t.screen;
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      t.phase = TouchEvent::Phase::Scroll;
      t.id = -1;
      t.mouse = true;
      t.screen = m_mouse;
      t.scroll = e.wheel.preciseY;
      break;
    default:  // fingers: positions normalised to the window
      t.phase = e.type == SDL_FINGERDOWN ? TouchEvent::Phase::Down
                : e.type == SDL_FINGERUP ? TouchEvent::Phase::Up
                                         : TouchEvent::Phase::Move;
      // SDL's finger id has 64 bits. Keeping the low 31 makes the int non-negative, so a finger
      // can never share the mouse's id of -1.
      t.id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      t.screen = {e.tfinger.x * static_cast<float>(d.x), e.tfinger.y * static_cast<float>(d.y)};
      break;
  }
  UICamera::QueueEvent(t);
}

void Window::DrawFrame() {
  if (!visible()) return;
  const IntVec2 before{Screen::width, Screen::height};
  RefreshScreenSize();
  if (before.x != Screen::width || before.y != Screen::height) m_forceRedraw = true;
  // A frame run early for a timed wait: what it changed shows on the next frame of the pace.
  if (FrameActivity::presentHeld() && !m_forceRedraw) return;
  m_frame.Clear();
  if (m_engine) UIDrawer::BuildFrame(m_engine->scene(), m_frame);
  if (!m_forceRedraw && m_frame.SamePictureAs(m_onScreen)) return;
  FrameActivity::NoteScreenChanged();
  const IntVec2 size = m_renderer->outputSize();
  // SDL's software rasteriser samples a clipped scaled copy a texel apart from an unclipped
  // one, so it paints every frame whole, straight on the screen.
  if (m_renderer->software()) {
    m_renderer->SetTarget(nullptr);
    m_renderer->Clear(m_options.clearColour);
    m_frame.Submit(*m_renderer);
    m_renderer->Present();
    ++m_presents;
    m_forceRedraw = false;
    std::swap(m_frame, m_onScreen);
    return;
  }
  const IntRect whole{0, 0, size.x, size.y};
  if (!m_canvas || m_canvas->width() != size.x || m_canvas->height() != size.y) {
    m_canvas = Texture::CreateTarget(size.x, size.y, "window canvas");
    m_canvas->linear = false;
    m_forceRedraw = true;
  }
  // The frame is kept in a canvas and only what changed is painted again: ambient loops in a
  // corner cost the pixels they cover, not the whole screen's. The canvas, not the screen, is
  // painted on even where the screen keeps its picture: an edge on a pixel centre falls on
  // another row of a target than of the screen, and the kept still layers are a target too.
  const std::vector<IntRect> damage =
      m_forceRedraw ? std::vector<IntRect>{whole} : FrameDamage(m_onScreen, m_frame, size.x, size.y);
  m_renderer->SetTarget(m_canvas.get());
  if (m_renderer->target() != m_canvas.get()) {
    // No render targets here: paint the whole frame on the screen.
    m_renderer->Clear(m_options.clearColour);
    m_frame.Submit(*m_renderer);
    m_renderer->Present();
  } else {
    const bool withinDamage = PaintDamage(damage);
    m_renderer->SetClip(nullptr);
    m_renderer->SetTarget(nullptr);
    if (m_renderer->keepsBackBuffer()) {
      // The screen keeps the rest: only what changed is copied and shown.
      const std::vector<IntRect>& shown = withinDamage ? damage : std::vector<IntRect>{whole};
      for (const IntRect& r : shown) {
        m_renderer->SetClip(&r);
        m_renderer->CopyTextureRegion(m_canvas.get(), r);
      }
      m_renderer->SetClip(nullptr);
      m_renderer->PresentRegions(shown);
    } else {
      m_renderer->CopyTexture(m_canvas.get(), whole);
      m_renderer->Present();
    }
  }
  ++m_presents;
  m_forceRedraw = false;
  std::swap(m_frame, m_onScreen);
}

bool Window::PaintDamage(const std::vector<IntRect>& damage) {
  // Each batch once per rectangle it reaches, rather than the whole list once per rectangle.
  if (m_frame.backdrop()) {
    // The blur keeps its own picture of what lies under its mark.
    m_still.Forget();
    for (const IntRect& r : damage) {
      m_renderer->SetClip(&r);
      m_renderer->FillRect(r, m_options.clearColour);
    }
    return m_frame.Submit(*m_renderer, damage);
  }
  m_still.Paint(*m_renderer, m_onScreen, m_frame, damage, m_options.clearColour);
  return true;
}

// Seconds from SDL's performance counter. The starting point is arbitrary, so only differences
// between two readings mean anything. The frequency is fixed while the program runs and is read
// once.
double Window::Now() {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void Window::WaitForEvents(double seconds) {
  if (seconds == std::numeric_limits<double>::infinity()) {
    // Asleep until an event, looking up now and then in case the process was asked to quit.
    while (!SDL_WaitEventTimeout(nullptr, 500) && !Application::quitRequested()) {
    }
  } else {
    // Whole milliseconds, rounded up: a frame woken early for a timed wait would find it not
    // yet ended, and run again a frame later for it.
    const int ms = static_cast<int>(std::ceil(std::min(seconds * 1000.0, 1000.0 * 60)));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
  }
  PumpEvents();
}

// Reading clears the flag, so each arrival is reported to one caller only.
bool Window::TakeInputArrived() {
  const bool arrived = m_inputArrived;
  m_inputArrived = false;
  return arrived;
}

// Asks for the window's own mode first, then the mode of the display it is on. SDL reports a rate
// of 0 when it is unknown, which counts as no answer.
double Window::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(m_window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

bool Window::vsync() const { return m_renderer->vsync(); }

// Ids count up from 1 and are not reused, so a stale id removes nothing.
int Window::AddEventListener(EventListener listener) {
  m_listeners.emplace_back(m_nextListener, std::move(listener));
  return m_nextListener++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(m_listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
