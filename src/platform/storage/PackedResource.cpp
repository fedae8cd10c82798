#include "platform/storage/PackedResource.h"

#include <algorithm>
#include <climits>

// Only the inflater of this decoder is used; the web build finds the header in its own copy.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

namespace {
constexpr std::size_t HeaderSize = 8;

// The stream's own check, which the inflater leaves unread.
uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}
}  // namespace

bool IsPackedResource(std::span<const uint8_t> bytes) {
  return bytes.size() >= HeaderSize && std::equal(std::begin(PackedResourceMagic), std::end(PackedResourceMagic), bytes.begin());
}

std::optional<std::vector<uint8_t>> UnpackResource(std::span<const uint8_t> packed) {
  if (!IsPackedResource(packed) || packed.size() - HeaderSize > INT_MAX) return std::nullopt;
  const uint32_t size = uint32_t(packed[4]) | uint32_t(packed[5]) << 8 | uint32_t(packed[6]) << 16 | uint32_t(packed[7]) << 24;
  if (size > PackedResourceLimit) return std::nullopt;
  // One byte more than named, so a stream that would give more is caught.
  std::vector<uint8_t> out(size + 1);
  const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                          reinterpret_cast<const char*>(packed.data() + HeaderSize),
                                          static_cast<int>(packed.size() - HeaderSize));
  if (got < 0 || static_cast<uint32_t>(got) != size) return std::nullopt;
  out.resize(size);
  const auto tail = packed.last(4);
  if (packed.size() < HeaderSize + 6 ||
      Adler32(out) != (uint32_t(tail[0]) << 24 | uint32_t(tail[1]) << 16 | uint32_t(tail[2]) << 8 | uint32_t(tail[3])))
    return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> ResourceContent(std::vector<uint8_t> bytes) {
  if (!IsPackedResource(bytes)) return bytes;
  return UnpackResource(bytes);
}

}  // namespace engine
