#include "platform/resources/ResourceFile.h"

#include <SDL.h>
#include <sys/stat.h>

namespace engine {

namespace {
// Far beyond any resource the game ships; a bigger file is refused rather than read.
constexpr Sint64 kMaxResourceBytes = Sint64(256) << 20;
}  // namespace

std::optional<std::vector<uint8_t>> ResourceFile::ReadAll(const std::string& filePath) {
  // A folder, a FIFO or a device where a file should be would be read as one of unbounded (or
  // nonsense) size; paths that are not in the file system (a package's assets) go to SDL.
  struct stat st {};
  if (::stat(filePath.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > kMaxResourceBytes))
    return std::nullopt;
  SDL_RWops* rw = SDL_RWFromFile(filePath.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::vector<uint8_t> bytes;
  const Sint64 size = SDL_RWsize(rw);
  bool ok = true;
  if (size > kMaxResourceBytes) {
    ok = false;
  } else if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    size_t got = 0;
    while (got < bytes.size()) {
      const size_t n = SDL_RWread(rw, bytes.data() + got, 1, bytes.size() - got);
      if (n == 0) break;
      got += n;
    }
    ok = got == bytes.size();
  } else if (size < 0) {
    // Streams of unknown size: read in chunks until the end.
    uint8_t chunk[4096];
    size_t n;
    while (ok && (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
      bytes.insert(bytes.end(), chunk, chunk + n);
      ok = Sint64(bytes.size()) <= kMaxResourceBytes;
    }
  }
  SDL_RWclose(rw);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<ResourceFile::Found> ResourceFile::ReadFirst(const std::vector<std::string>& roots,
                                                           std::string_view resourcePath,
                                                           std::span<const std::string> extensions) {
  std::string path;
  for (const std::string& root : roots) {
    for (const std::string& ext : extensions) {
      path.clear();
      if (!root.empty()) {
        path += root;
        if (root.back() != '/') path += '/';
      }
      path += resourcePath;
      path += ext;
      if (auto bytes = ReadAll(path)) return Found{path, std::move(*bytes)};
    }
  }
  return std::nullopt;
}

bool ResourceFile::WriteAll(const std::string& filePath, std::span<const uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromFile(filePath.c_str(), "wb");
  if (!rw) return false;
  const size_t n = bytes.empty() ? 0 : SDL_RWwrite(rw, bytes.data(), 1, bytes.size());
  const bool closed = SDL_RWclose(rw) == 0;
  return n == bytes.size() && closed;
}

}  // namespace engine
