#include "platform/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"

namespace engine {

// DrawGeometry hands Vertex arrays to SDL by a pointer cast, so the size and field offsets must
// match SDL_Vertex; a changed Vertex fails to compile here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Triangles longer than this are split for the software rasteriser.
constexpr float kMaxEdge = 768;
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync, bool software) {
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
  flags |= software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (vsync && !software) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r && !software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    Log::Write(LogLevel::Error, std::string("[SdlRenderer] cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
  out->m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  out->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (!out->m_software) out->FindKeptBackBuffer(window);
  return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Write(LogLevel::Error, std::string("[SdlRenderer] cannot create a surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    Log::Write(LogLevel::Error, std::string("[SdlRenderer] cannot create a software renderer: ") + SDL_GetError());
    // Until the SdlRenderer below takes the surface over, a failure here has to free it by hand.
    SDL_FreeSurface(s);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
  out->m_software = true;
  return out;
}

// The order matters: SDL destroys a renderer's remaining textures along with it, so ours go first
// while their pointers are valid, and the surface goes last because the software renderer draws
// into it.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, e] : m_textures) SDL_DestroyTexture(e.texture);
  m_textures.clear();
  SDL_DestroyRenderer(m_renderer);
  if (m_surface) SDL_FreeSurface(m_surface);
}

IntVec2 SdlRenderer::outputSize() const {
  // The target's own size is used rather than that of its SDL copy, which is at least 1 by 1 even
  // for an empty texture.
  if (m_target) return {m_target->width(), m_target->height()};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  return {w, h};
}

// Returns the SDL copy of a texture, current with its version, or null if SDL cannot create one.
// The cached copy is reused as it is, refilled when only the pixels changed, or replaced when the
// size did.
SDL_Texture* SdlRenderer::Upload(Texture* texture) {
  Entry& e = m_textures[texture->id()];
  // A target's picture exists only in its SDL texture, so a version change must not replace it.
  if (e.texture && (e.target || e.version == texture->version())) return e.texture;
  const bool resized = [&] {
    if (!e.texture) return true;
    int w = 0, h = 0;
    SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
    return w != texture->width() || h != texture->height();
  }();
  // Makes sure e.texture exists at the right size; with an unchanged size the existing copy is
  // kept and only its pixels get overwritten.
  auto make = [&] {
    if (!resized) return true;
    if (e.texture) SDL_DestroyTexture(e.texture);
    const int access = texture->isTarget() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    // SDL refuses textures with a zero side, hence the minimum of 1.
    e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, access, std::max(1, texture->width()),
                                  std::max(1, texture->height()));
    if (!e.texture) {
      Log::Write(LogLevel::Error, "[SdlRenderer] cannot create texture " + texture->name() + ": " + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Remembered in the entry so DropTargets can pick out targets without the Texture objects.
    e.target = texture->isTarget();
    return true;
  };
  bool made = true;
  if (texture->isTarget()) {
    made = make();
  } else {
    // A file's pixels go from the decoder to the renderer's copy and are not kept: they can be
    // decoded again should another back end need them. The copy is made once they are decoded,
    // so the decoder's buffers and the copy are not all held at once.
    const bool decoded = texture->UsePixels([&](const uint8_t* rgba, int pitch) {
      made = make();
      if (made) SDL_UpdateTexture(e.texture, nullptr, rgba, pitch);
    });
    if (!decoded) made = make();  // nothing to show: an empty texture, so the error is not repeated
  }
  if (!made) {
    // The lookup at the top inserted this entry, so it is taken out again and the next use starts
    // afresh. The reference e is dead from here on.
    m_textures.erase(texture->id());
    return nullptr;
  }
  SDL_SetTextureScaleMode(e.texture, texture->linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // Recorded even when decoding failed, so the file is not decoded again on every draw until the
  // version changes.
  e.version = texture->version();
  return e.texture;
}

// Both failure paths return before anything is changed, so SDL and m_target keep agreeing on the
// previous target.
void SdlRenderer::SetTarget(Texture* target) {
  SDL_Texture* t = nullptr;
  if (target) {
    if (!target->isTarget()) {
      Log::Write(LogLevel::Error, "[SdlRenderer::SetTarget] not a render target: " + target->name());
      return;
    }
    t = Upload(target);
    if (!t) return;
  }
  SDL_SetRenderTarget(m_renderer, t);
  m_target = target;
}

void SdlRenderer::SetClip(const IntRect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(m_renderer, &r);
}

// SDL_RenderClear ignores the clip rectangle and covers the whole target; use FillRect to paint
// only a part.
void SdlRenderer::Clear(Color c) {
  const Color32 q = Color32::From(c);
  SDL_SetRenderDrawColor(m_renderer, q.r, q.g, q.b, q.a);
  SDL_RenderClear(m_renderer);
}

void SdlRenderer::DrawGeometry(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
  SDL_Texture* t = texture ? Upload(texture) : nullptr;
  // Dropping the draw is deliberate: going on with a null texture would paint the triangles in
  // plain vertex colours.
  if (texture && !t) return;
  // SDL takes a textured draw's blending from its texture and an untextured one's from the
  // renderer; both are set for every draw so nothing carries over.
  const SDL_BlendMode blend = blendMode() == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (t) SDL_SetTextureBlendMode(t, blend);
  SDL_SetRenderDrawBlendMode(m_renderer, blend);
  if (m_software) {
    // SDL 2.26's software rasteriser mis-samples very large textured triangles and leaves
    // seams where triangles meet at fractional pixels: split big triangles, snap corners.
    m_scratch.clear();
    m_scratchIndices.clear();
    // Small geometry keeps its shared corners, which lets SDL draw rectangles as blits.
    bool big = false;
    // One large triangle sends the whole call through splitting. The test is per axis: corners 800
    // pixels apart in x exceed 768 and count as big.
    for (int i = 0; i + 2 < indexCount && !big; i += 3) {
      const Vertex& a = vertices[indices[i]];
      for (int k = 1; k < 3 && !big; ++k) {
        const Vertex& b = vertices[indices[i + k]];
        big = std::abs(a.x - b.x) > kMaxEdge || std::abs(a.y - b.y) > kMaxEdge;
      }
    }
    if (!big) {
      // Copied even when nothing is split, because the rounding below must not touch the caller's
      // vertices.
      m_scratch.assign(vertices, vertices + vertexCount);
      m_scratchIndices.assign(indices, indices + indexCount);
    }
    for (int i = 0; big && i + 2 < indexCount; i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // A triangle with an index outside the vertex array is left out whole.
      if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      AddSplit(vertices[a], vertices[b], vertices[c], 0);
    }
    // Triangles that share a corner position round it to the same pixel, which closes the seam:
    // 10.4 becomes 10 in both.
    for (Vertex& v : m_scratch) {
      v.x = std::round(v.x);
      v.y = std::round(v.y);
    }
    SDL_RenderGeometry(m_renderer, t, reinterpret_cast<const SDL_Vertex*>(m_scratch.data()),
                       static_cast<int>(m_scratch.size()), m_scratchIndices.data(),
                       static_cast<int>(m_scratchIndices.size()));
    return;
  }
  SDL_RenderGeometry(m_renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

namespace {
// The vertex halfway along an edge, with position, colour and texture coordinates averaged so the
// split surface looks like the whole one. Swapping p and q gives the same result, so two triangles
// splitting a shared edge meet exactly. Colours round up: 0 and 255 give 128.
Vertex Mid(const Vertex& p, const Vertex& q) {
  auto m8 = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
  return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f,
          {m8(p.color.r, q.color.r), m8(p.color.g, q.color.g), m8(p.color.b, q.color.b), m8(p.color.a, q.color.a)},
          (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
}
}  // namespace

// Cuts a triangle at its edge midpoints into four half-size ones until the longest edge fits, then
// appends each to the scratch buffers with its own three corners. Lengths are compared squared to
// avoid a square root. With legs of 1000 the long edge squared is 2,000,000, above 768 squared
// (589,824); after one split it is 500,000, so four triangles come out.
void SdlRenderer::AddSplit(const Vertex& a, const Vertex& b, const Vertex& c, int depth) {
  auto len2 = [](const Vertex& p, const Vertex& q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); };
  const float longest = std::max({len2(a, b), len2(b, c), len2(c, a)});
  // The depth limit bounds the work for huge coordinates: at most 4096 triangles from one.
  if (longest <= kMaxEdge * kMaxEdge || depth >= 6) {
    const int base = static_cast<int>(m_scratch.size());
    m_scratch.push_back(a);
    m_scratch.push_back(b);
    m_scratch.push_back(c);
    m_scratchIndices.push_back(base);
    m_scratchIndices.push_back(base + 1);
    m_scratchIndices.push_back(base + 2);
    return;
  }
  const Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  AddSplit(a, ab, ca, depth + 1);
  AddSplit(ab, b, bc, depth + 1);
  AddSplit(ca, bc, c, depth + 1);
  // The middle triangle, which the three corner pieces leave open.
  AddSplit(ab, bc, ca, depth + 1);
}

void SdlRenderer::FillRect(const IntRect& r, Color colour) {
  const Color32 q = Color32::From({colour.r, colour.g, colour.b, 1});
  SDL_SetRenderDrawColor(m_renderer, q.r, q.g, q.b, q.a);
  // Without blending the fill replaces what is there, alpha included, as the base class promises.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRect(m_renderer, &rect);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::CopyTexture(Texture* texture, const IntRect& r) {
  SDL_Texture* t = texture ? Upload(texture) : nullptr;
  if (!t) return;
  // A straight copy: no blending and no filtering, so the pixels arrive as they are.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(m_renderer, t, nullptr, &rect);
  // The blend mode is stored in the cached texture, so it is put back for later users of the same
  // copy.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::CopyTextureRegion(Texture* texture, const IntRect& r) {
  SDL_Texture* t = texture ? Upload(texture) : nullptr;
  if (!t) return;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(m_renderer, t, &rect, &rect);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Present() { SDL_RenderPresent(m_renderer); }

void SdlRenderer::FindKeptBackBuffer(SDL_Window* window) {
  // A software GL (no GPU: every present is a copy of the whole window by the CPU, and there is
  // no display refresh to wait for) on X can show part of its back buffer and keep the rest.
  // Elsewhere the swap stays: a GPU's back buffer is not ours to keep, and a swap waits for vsync.
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_renderer, &info);
  if (!driver || std::strcmp(driver, "x11") != 0 || !info.name || std::strcmp(info.name, "opengl") != 0) return;
  if (SDL_GL_GetCurrentWindow() != window) return;
  using GetString = const unsigned char* (*)(unsigned);
  using QueryExtensions = const char* (*)(void*, int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto display = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  auto drawable = reinterpret_cast<unsigned long (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto copy = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
      SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!getString || !queryExtensions || !display || !drawable || !copy || !display()) return;
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name || (!std::strstr(name, "llvmpipe") && !std::strstr(name, "softpipe"))) return;
  // Screen 0: Mesa lists the same extensions on every screen of a display.
  const char* extensions = queryExtensions(display(), 0);
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
  m_copySubBuffer = copy;
  m_currentDisplay = display;
  m_currentDrawable = drawable;
}

void SdlRenderer::PresentRegions(const std::vector<IntRect>& rects) {
  if (!m_copySubBuffer) {
    Present();
    return;
  }
  // SDL queues its draws: they reach GL first, on the context SDL makes current for them.
  SDL_RenderFlush(m_renderer);
  void* display = m_currentDisplay();
  const unsigned long drawable = m_currentDrawable();
  if (!display || !drawable) {
    Present();
    return;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  for (const IntRect& r : rects) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(w, r.x + r.w), y1 = std::min(h, r.y + r.h);
    // GL counts rows from the bottom.
    if (x1 > x0 && y1 > y0) m_copySubBuffer(display, drawable, x0, h - y1, x1 - x0, y1 - y0);
  }
}

// Reads whatever target is set at the moment, as tightly packed rows of width * 4 bytes. On
// failure the size is already set and the buffer holds what was there when SDL gave up, so callers
// must go by the result.
bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  const IntVec2 size = outputSize();
  width = size.x;
  height = size.y;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::Write(LogLevel::Error, std::string("[SdlRenderer::ReadPixels] ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderer::DropTargets() {
  TargetsLost();
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.target) {
      SDL_DestroyTexture(it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::ReleaseTexture(uint64_t textureId) {
  auto it = m_textures.find(textureId);
  // Renderer::ForgetTexture asks every live renderer, including those that never used this
  // texture.
  if (it == m_textures.end()) return;
  SDL_DestroyTexture(it->second.texture);
  m_textures.erase(it);
}

}  // namespace engine
