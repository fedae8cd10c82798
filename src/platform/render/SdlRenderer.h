#pragma once
// The SDL2 back end: SDL_RenderGeometry for the triangles, SDL textures uploaded from our
// textures on first use (and again when their pixels change).
#include <memory>
#include <unordered_map>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // A renderer for a window; software forces SDL's software renderer.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync, bool software);
  // SDL's software renderer drawing into a memory surface: needs no display at all.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
  ~SdlRenderer() override;

  IntVec2 outputSize() const override;
  void SetTarget(Texture* target) override;
  Texture* target() const override { return m_target; }
  void SetClip(const IntRect* clip) override;
  void Clear(Color colour) override;
  void DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void FillRect(const IntRect& rect, Color colour) override;
  void CopyTexture(Texture* texture, const IntRect& rect) override;
  void CopyTextureRegion(Texture* texture, const IntRect& rect) override;
  void Present() override;
  // True when the window's back buffer is kept from one present to the next, so a frame may be
  // painted on it where it changed and only those rectangles shown (PresentRegions).
  bool keepsBackBuffer() const { return m_copySubBuffer != nullptr || m_assumeKept; }
  // The caller knows presenting leaves the back buffer as it was (a window of the offscreen
  // driver, whose surface is a pixel buffer that a swap never replaces).
  void AssumeKeptBackBuffer() { m_assumeKept = true; }
  // Shows the given rectangles of the back buffer on the window and keeps the back buffer as it
  // is; Present when the back buffer is not kept.
  void PresentRegions(const std::vector<IntRect>& rects);
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  SDL_Renderer* native() const { return m_renderer; }
  // Whether presenting waits for the display's refresh.
  bool vsync() const { return m_vsync; }
  // The memory surface an offscreen renderer draws into (null for a window's).
  SDL_Surface* surface() const { return m_surface; }
  // SDL's software rasteriser (no GPU, or asked for).
  bool software() const { return m_software; }
  // The targets' contents are lost (SDL_RENDER_TARGETS_RESET): forget them so they are made anew.
  void DropTargets();

 protected:
  void ReleaseTexture(uint64_t textureId) override;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    bool target = false;
  };
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : m_renderer(renderer), m_surface(surface) {}
  SDL_Texture* Upload(Texture* texture);
  void AddSplit(const Vertex& a, const Vertex& b, const Vertex& c, int depth);
  void FindKeptBackBuffer(SDL_Window* window);

  SDL_Renderer* m_renderer;
  SDL_Surface* m_surface;  // owned when offscreen
  Texture* m_target = nullptr;
  bool m_software = false;
  bool m_vsync = false;
  // GLX_MESA_copy_sub_buffer's entry, with the display's and drawable's getters (null: not kept).
  void (*m_copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
  void* (*m_currentDisplay)() = nullptr;
  unsigned long (*m_currentDrawable)() = nullptr;
  bool m_assumeKept = false;
  std::vector<Vertex> m_scratch;
  std::vector<int> m_scratchIndices;
  std::unordered_map<uint64_t, Entry> m_textures;
};

}  // namespace engine
