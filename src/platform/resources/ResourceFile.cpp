#include "platform/resources/ResourceFile.h"

#include <SDL.h>

namespace engine {

std::optional<std::vector<uint8_t>> ResourceFile::ReadAll(const std::string& filePath) {
  SDL_RWops* rw = SDL_RWFromFile(filePath.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::vector<uint8_t> bytes;
  const Sint64 size = SDL_RWsize(rw);
  bool ok = true;
  if (size > 0) {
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
    while ((n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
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
