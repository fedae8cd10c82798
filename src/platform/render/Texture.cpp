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

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Write(LogLevel::Error, "[Texture::LoadPng] cannot load " + path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Write(LogLevel::Error, "[Texture::LoadPng] cannot convert " + path + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    SDL_memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto t = FromPixels(rgba->w, rgba->h, std::move(px), path);
  SDL_FreeSurface(rgba);
  return t;
}

}  // namespace engine
