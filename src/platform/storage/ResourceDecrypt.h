#pragma once
// The one place that opens encrypted resource bytes for every store, so all of them log a
// rejected resource the same way.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/DataCipher.h"

namespace engine {

// The resource's content (unpacked when packed: PackedResource.h). None (and a warning with the
// reason) when the bytes are damaged or sealed with another key.
std::optional<std::vector<uint8_t>> DecryptResourceBytes(const DataCipher& cipher, const std::vector<uint8_t>& bytes);

}  // namespace engine
