#pragma once
// Draws frames with SDL's software renderer into memory instead of a window: screenshots and
// timings on a machine without a display. Hooked into an engine like the window.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace engine {

class Engine;
class SdlRenderer;

class OffscreenSurface {
 public:
  static std::unique_ptr<OffscreenSurface> Create(int width, int height, Color clearColour = {0, 0, 0, 1});
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  void Attach(Engine& engine);
  void Detach();
  void DrawFrame();
  // A new size in pixels, as a window resized by its player: a fresh surface, the screen's
  // size at once. False (the old surface kept) when it cannot be made.
  bool Resize(int width, int height);
  IntVec2 size() const { return {m_width, m_height}; }
  // Off: each frame builds its draw list as usual (draw hooks run) but nothing is rasterised
  // until DrawFrame is called, as a script run does for its screenshots.
  void SetRasteriseEveryFrame(bool on) { m_rasteriseEveryFrame = on; }
  bool SavePng(const std::string& path);
  SdlRenderer& renderer() { return *m_renderer; }

 private:
  OffscreenSurface(std::unique_ptr<SdlRenderer> r, int w, int h, Color c);
  std::unique_ptr<SdlRenderer> m_renderer;
  int m_width, m_height;
  Color m_clear;
  DrawList m_list;
  Engine* m_engine = nullptr;
  int m_inputHook = 0, m_drawHook = 0;
  bool m_rasteriseEveryFrame = true;
};

}  // namespace engine
