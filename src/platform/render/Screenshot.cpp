/*
 * Encodes pixels as a PNG in memory, then hands the finished bytes to SafeFile to replace the
 * file. SaveScreenshot reads the renderer's pixels, SavePng wraps them in a surface, and
 * SaveSurfacePng encodes and writes. A failure at any step returns false, and an encoding failure
 * leaves the existing file untouched.
 */
#include "platform/render/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/storage/SafeFile.h"

namespace engine {
namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream only borrows the vector, which must outlive it.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size()); };
  // libpng only appends; SDL asks for the position now and then.
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    const auto end = static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
    // Writes always append, so the position is always the end; any real move fails.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
    return SDL_SetError("the PNG stream cannot seek");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
    auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
    const auto* b = static_cast<const uint8_t*>(p);
    v->insert(v->end(), b, b + size * n);
    // SDL expects the count of objects, not bytes.
    return n;
  };
  rw->close = [](SDL_RWops* c) {
    // Frees the stream alone; the bytes stay with the caller.
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

}  // namespace

bool SaveSurfacePng(SDL_Surface* surface, const std::string& path) {
  std::vector<uint8_t> png;
  SDL_RWops* rw = VectorWriter(png);
  // The final 1 makes SDL_image close the stream, so it isn't freed here.
  if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty()) {
    Log::Write(LogLevel::Error, "[SavePng] cannot encode " + path + ": " + IMG_GetError());
    return false;
  }
  if (std::string err = SafeFile::ReplaceAtomically(path, png, 0644); !err.empty()) {
    Log::Write(LogLevel::Error, "[SavePng] cannot write " + path + ": " + err);
    return false;
  }
  return true;
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  // The cast widens the product before it can overflow an int; 1080 by 1920 needs 8,294,400 bytes.
  if (rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  // The surface points into rgba without copying, so freeing it leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool ok = SaveSurfacePng(s, path);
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
