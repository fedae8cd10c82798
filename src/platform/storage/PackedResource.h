#pragma once
// A resource's plain bytes may be deflated inside the seal (the tables are: encrypted bytes do
// not compress afterwards, and the page downloads them): "FLZ1", the unpacked size (4 bytes,
// little-endian), then a zlib stream. Anything else is the plain bytes themselves.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

inline constexpr uint8_t PackedResourceMagic[4] = {'F', 'L', 'Z', '1'};
// Larger than any table: a size beyond it is damage, not a table.
inline constexpr uint32_t PackedResourceLimit = 16u << 20;

bool IsPackedResource(std::span<const uint8_t> bytes);
// The unpacked bytes; none when the stream is damaged or does not give the size it names.
std::optional<std::vector<uint8_t>> UnpackResource(std::span<const uint8_t> packed);
// Plain bytes as they are, packed ones unpacked.
std::optional<std::vector<uint8_t>> ResourceContent(std::vector<uint8_t> bytes);

}  // namespace engine
