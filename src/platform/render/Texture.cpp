/*
 * Makes textures from raw pixels or image files, and puts off decoding a file until its pixels are
 * wanted. Opening a file reads its header for the size and keeps the path. Later, pixels() or
 * UsePixels() decodes it, looking first in a mutex-guarded table of decodes that DecodeAhead
 * started on other threads. pixels() caches the result in the texture, while UsePixels() lends the
 * rows for one call. SetPixels cuts the link to the file, after which ReleasePixels leaves the
 * pixels alone because nothing could make them again.
 */
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {
// Starts at 1, so the default id of 0 stays apart from the first ids given out; atomic, so
// textures made on different threads get different ids.
std::atomic<uint64_t> g_nextId{1};

// RGBA32 pixels of an image file as a surface, or null.
SDL_Surface* DecodeRgba(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded || loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

struct DecodesAhead {
  std::mutex mutex;
  std::map<std::string, std::future<SDL_Surface*>> pending;
};
DecodesAhead& decodesAhead() {
  static DecodesAhead d;
  return d;
}

// The surface a worker decoded for `path` (null when none was started or it failed).
SDL_Surface* TakeDecodedAhead(const std::string& path) {
  std::future<SDL_Surface*> decode;
  {
    DecodesAhead& d = decodesAhead();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.pending.find(path);
    if (it == d.pending.end()) return nullptr;
    decode = std::move(it->second);
    d.pending.erase(it);
  }
  // Waits with the lock already released, so a slow decode does not block others using the table.
  // The entry is gone by now, which leaves the caller as the surface's one owner, bound to free
  // it.
  return decode.get();
}
}  // namespace

void Texture::DecodeAhead(const std::string& path) {
#ifdef __EMSCRIPTEN__
  (void)path;  // the page has no worker threads to spare
#else
  // The decoders' one-time set-up is not safe to race: done here, on the caller's thread.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
  DecodesAhead& d = decodesAhead();
  std::lock_guard<std::mutex> lock(d.mutex);
  // Must come before the emplace: its arguments are evaluated first, so a duplicate path would
  // start a second decode whose surface nobody frees.
  if (d.pending.count(path)) return;
  d.pending.emplace(path, std::async(std::launch::async, DecodeRgba, path));
#endif
}

size_t Texture::decodesAheadWaiting() {
  DecodesAhead& d = decodesAhead();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.pending.size();
}

void Texture::DropDecodedAhead() {
  std::map<std::string, std::future<SDL_Surface*>> pending;
  {
    DecodesAhead& d = decodesAhead();
    std::lock_guard<std::mutex> lock(d.mutex);
    // Empties the table in one step under the lock; the waiting below then happens outside it.
    pending.swap(d.pending);
  }
  for (auto& [path, decode] : pending)
    if (SDL_Surface* s = decode.get()) SDL_FreeSurface(s);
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
  // Keeps the buffer at width * height * 4 bytes: a 2x3 image needs 24, so one of 20 is logged and
  // replaced by 24 zeros, which draw as transparent.
  if (rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Write(LogLevel::Error, "[Texture::SetPixels] pixel buffer does not match the size of " + m_name);
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  }
  m_width = width;
  m_height = height;
  m_pixels = std::move(rgba);
  // Without this, ReleasePixels could drop the new pixels and the next decode would bring the
  // file's old picture back.
  m_source.clear();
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
  // Copied row by row because a surface's pitch may exceed w * 4, while px is tightly packed.
  for (int y = 0; y < h; ++y)
    SDL_memcpy(px.data() + static_cast<size_t>(y) * w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}
}  // namespace

namespace {
// The size from an image file's header, without decoding it: a PNG's IHDR chunk, or a WebP's
// first chunk (lossless VP8L, extended VP8X or lossy VP8).
bool ImageSize(const std::string& path, int& w, int& h) {
  // Thirty bytes reach the furthest field read below, the VP8X height at offsets 27 to 29.
  unsigned char head[30] = {};
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  const size_t got = SDL_RWread(rw, head, 1, sizeof head);
  SDL_RWclose(rw);
  auto be32 = [&](int at) {
    return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
           static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
  };
  auto le = [&](int at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | head[at + i];
    return v;
  };
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  uint32_t uw = 0, uh = 0;
  if (got >= 24 && SDL_memcmp(head, kPng, 8) == 0 && SDL_memcmp(head + 12, "IHDR", 4) == 0) {
    uw = be32(16);
    uh = be32(20);
  } else if (got >= 30 && SDL_memcmp(head, "RIFF", 4) == 0 && SDL_memcmp(head + 8, "WEBP", 4) == 0) {
    if (SDL_memcmp(head + 12, "VP8L", 4) == 0 && head[20] == 0x2f) {
      // Two 14-bit fields, each holding the size less one: 640x480 is stored as 639 | 479 << 14,
      // and the masks and + 1 give 640 and 480 back.
      const uint32_t bits = le(21, 4);
      uw = (bits & 0x3fff) + 1;
      uh = ((bits >> 14) & 0x3fff) + 1;
    } else if (SDL_memcmp(head + 12, "VP8X", 4) == 0) {
      uw = le(24, 3) + 1;
      uh = le(27, 3) + 1;
    } else if (SDL_memcmp(head + 12, "VP8 ", 4) == 0 && head[23] == 0x9d && head[24] == 0x01 && head[25] == 0x2a) {
      // Lossy sizes are stored as they are, without the + 1; the mask drops the two scaling bits
      // above them.
      uw = le(26, 2) & 0x3fff;
      uh = le(28, 2) & 0x3fff;
    }
  }
  // Both are still 0 when no format matched, so this also turns away unknown files. The upper
  // bound keeps the casts to int in range.
  if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
  w = static_cast<int>(uw);
  h = static_cast<int>(uh);
  return true;
}
}  // namespace

const std::vector<std::string>& Texture::fileExtensions() {
  // Lossless WebP first: less than half a PNG's bytes for the same pixels.
  static const std::vector<std::string> extensions = {".webp", ".png"};
  return extensions;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  int w = 0, h = 0;
  if (!ImageSize(path, w, h)) {
    Log::Write(LogLevel::Error, "[Texture] not a readable PNG or WebP image: " + path);
    return nullptr;
  }
  std::shared_ptr<Texture> t(new Texture());
  t->m_id = g_nextId++;
  t->m_name = path;
  // A source path with empty m_pixels is the state that makes pixels() and UsePixels() decode.
  t->m_source = path;
  t->m_width = w;
  t->m_height = h;
  return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (!m_pixels.empty() || m_source.empty()) return m_pixels;
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  SDL_Surface* ahead = TakeDecodedAhead(m_source);
  // A null from the worker, whether never started or failed, leads to a fresh load here.
  // TakePixels frees the surface in either case.
  if (!TakePixels(ahead ? ahead : IMG_Load(m_source.c_str()), m_source, w, h, px)) return m_pixels;
  // The header's size has already been given out, so a file that now differs is refused; m_pixels
  // stays empty and the next call tries again.
  if (w != m_width || h != m_height) {
    Log::Write(LogLevel::Error, "[Texture] " + m_source + " changed its size since it was opened");
    return m_pixels;
  }
  m_pixels = std::move(px);
  return m_pixels;
}

bool Texture::UsePixels(const std::function<void(const uint8_t* rgba, int pitch)>& use) const {
  if (!m_pixels.empty() || m_source.empty()) {
    if (m_pixels.empty()) return false;
    use(m_pixels.data(), m_width * 4);
    return true;
  }
  // Straight from the decoder to the caller: one image in memory rather than three.
  SDL_Surface* rgba = TakeDecodedAhead(m_source);
  if (!rgba) rgba = DecodeRgba(m_source);
  if (!rgba) {
    Log::Write(LogLevel::Error, "[Texture] cannot decode " + m_source + ": " + IMG_GetError());
    return false;
  }
  if (rgba->w != m_width || rgba->h != m_height) {
    Log::Write(LogLevel::Error, "[Texture] " + m_source + " no longer decodes to its size");
    if (rgba) SDL_FreeSurface(rgba);
    return false;
  }
  SDL_LockSurface(rgba);
  // The rows belong to the surface freed just below, so `use` must not keep the pointer, and it
  // must step by the pitch rather than width * 4.
  use(static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

void Texture::ReleasePixels() {
  if (m_source.empty()) return;
  // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
  // References returned by pixels() then see an empty vector.
  std::vector<uint8_t>().swap(m_pixels);
}

bool Texture::LoadImage(const std::vector<uint8_t>& bytes) {
  if (m_target || bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  // The 1 has IMG_Load_RW close the stream, even on failure. Decoding goes into a local buffer, so
  // a bad image leaves the current pixels and size untouched.
  if (!TakePixels(rw ? IMG_Load_RW(rw, 1) : nullptr, m_name.empty() ? "image bytes" : m_name, w, h, px)) return false;
  SetPixels(w, h, std::move(px));
  return true;
}

}  // namespace engine
