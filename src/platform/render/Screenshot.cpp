/*
 * Reads a renderer's current target into a buffer and hands it to SDL_image, returning false when
 * either step fails.
 */
#include "platform/render/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  // The surface below borrows these bytes without knowing their length, so a short buffer must
  // stop here: 10 by 10 pixels need 400 bytes.
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Write(LogLevel::Error, "[SavePng] cannot write " + path + ": " + IMG_GetError());
  // Frees only the surface; the pixels still belong to the caller's vector.
  SDL_FreeSurface(s);
  return ok;
}

bool SaveScreenshot(Renderer& renderer, const std::string& path) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!renderer.ReadPixels(px, w, h)) return false;
  return SavePng(path, px, w, h);
}

}  // namespace engine
