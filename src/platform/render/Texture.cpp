#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Texture::~Texture() { Renderer::ForgetTexture(m_id); }

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->m_id = g_nextId++;
  t->m_name = std::move(name);
  t->SetPixels(width, height, std::move(rgba));
  return t;
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, std::string name) {
  std::shared_ptr<Texture> t(new Texture());
  t->m_id = g_nextId++;
  t->m_name = std::move(name);
  t->m_width = width;
  t->m_height = height;
  t->m_target = true;
  return t;
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Write(LogLevel::Error, "[Texture::SetPixels] pixel buffer does not match the size of " + m_name);
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  }
  m_width = width;
  m_height = height;
  m_pixels = std::move(rgba);
  ++m_version;
}

namespace {
// RGBA pixels of a decoded image; frees the surface. Empty (with a logged error) on failure.
bool TakePixels(SDL_Surface* loaded, const std::string& what, int& w, int& h, std::vector<uint8_t>& px) {
  if (!loaded) {
    Log::Write(LogLevel::Error, "[Texture] cannot decode " + what + ": " + IMG_GetError());
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Write(LogLevel::Error, "[Texture] cannot convert " + what + ": " + SDL_GetError());
    return false;
  }
  w = rgba->w;
  h = rgba->h;
  px.assign(static_cast<size_t>(w) * h * 4, 0);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y)
    SDL_memcpy(px.data() + static_cast<size_t>(y) * w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!TakePixels(IMG_Load(path.c_str()), path, w, h, px)) return nullptr;
  return FromPixels(w, h, std::move(px), path);
}

bool Texture::LoadImage(const std::vector<uint8_t>& bytes) {
  if (m_target || bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!TakePixels(rw ? IMG_Load_RW(rw, 1) : nullptr, m_name.empty() ? "image bytes" : m_name, w, h, px)) return false;
  SetPixels(w, h, std::move(px));
  return true;
}

}  // namespace engine
