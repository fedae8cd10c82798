/*
 * Runs an engine's frames against a renderer in memory. Attach adds an input hook that sets the
 * screen size and syncs the camera, then a draw hook that either rasterises the scene or only
 * builds its draw list. DrawFrame also works on demand, and SavePng writes what was last drawn.
 */
#include "platform/window/OffscreenSurface.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UICamera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UIDrawer.h"

namespace engine {

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height, Color clearColour) {
  auto r = SdlRenderer::Offscreen(width, height);
  if (!r) return nullptr;
  return std::unique_ptr<OffscreenSurface>(new OffscreenSurface(std::move(r), width, height, clearColour));
}

OffscreenSurface::OffscreenSurface(std::unique_ptr<SdlRenderer> r, int w, int h, Color c)
    : m_renderer(std::move(r)), m_width(w), m_height(h), m_clear(c) {
  Screen::SetSize(w, h);
}

OffscreenSurface::~OffscreenSurface() { Detach(); }

// The hooks capture this surface and Detach uses the stored engine, so the engine must outlive the
// attachment. Detaching first keeps a second Attach from leaving the old hooks behind.
void OffscreenSurface::Attach(Engine& engine) {
  Detach();
  m_engine = &engine;
  // Touches of a script are read against this surface's size, as a window's would be.
  m_inputHook = engine.AddHook(FramePhase::Input, [this] {
    Screen::SetSize(m_width, m_height);
    if (UICamera* cam = UICamera::main()) cam->SyncWithScreen();
  });
  m_drawHook = engine.AddHook(FramePhase::Draw, [this] {
    if (m_rasteriseEveryFrame) {
      DrawFrame();
    } else if (m_engine) {
      Screen::SetSize(m_width, m_height);
      m_list.Clear();
      UIDrawer::Build(m_engine->scene(), m_list);
    }
  });
}

void OffscreenSurface::Detach() {
  if (!m_engine) return;
  m_engine->RemoveHook(m_inputHook);
  m_engine->RemoveHook(m_drawHook);
  m_engine = nullptr;
}

void OffscreenSurface::DrawFrame() {
  Screen::SetSize(m_width, m_height);
  // A null target selects the renderer's own output, in case drawing left a texture bound.
  m_renderer->SetTarget(nullptr);
  m_renderer->Clear(m_clear);
  if (m_engine) UIDrawer::Draw(m_engine->scene(), *m_renderer);
  m_renderer->Present();
}

bool OffscreenSurface::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (width == m_width && height == m_height) return true;
  auto r = SdlRenderer::Offscreen(width, height);
  if (!r) return false;
  // Replaced only once the new renderer exists, so a failure keeps the old one; references taken
  // from renderer() before this dangle.
  m_renderer = std::move(r);
  m_width = width;
  m_height = height;
  Screen::SetSize(width, height);
  if (UICamera* cam = UICamera::main()) cam->SyncWithScreen();
  return true;
}

bool OffscreenSurface::SavePng(const std::string& path) {
  // The frame already lies in memory: write it from there rather than from a copy read back.
  if (SDL_Surface* s = m_renderer->surface(); s && !m_renderer->target()) {
    // SDL may still hold batched draw commands; without the flush the surface's pixels could lack
    // them.
    SDL_RenderFlush(m_renderer->native());
    return SaveSurfacePng(s, path);
  }
  return SaveScreenshot(*m_renderer, path);
}

}  // namespace engine
