/*
 * Turns sealed resource bytes into usable content in two steps, opening the seal and then
 * unpacking; a step that fails logs one warning and yields nullopt.
 */
#include "platform/storage/ResourceDecrypt.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PackedResource.h"

namespace engine {

std::optional<std::vector<uint8_t>> DecryptResourceBytes(const DataCipher& cipher, const std::vector<uint8_t>& bytes) {
  OpenResult r = cipher.Open(SealedKind::Resource, bytes);
  if (!r.ok()) {
    // A warning: the loader that asked names the resource in its own error line.
    Log::Write(LogLevel::Warning, std::string("[SettingsStore] encrypted resource of ") + std::to_string(bytes.size()) +
                                      " bytes rejected: " + DataCipher::Describe(r.error));
    return std::nullopt;
  }
  // The packed header lies inside the seal, so it shows only now; content without it passes
  // through unchanged and cannot fail here.
  auto content = ResourceContent(std::move(r.plain));
  if (!content)
    Log::Write(LogLevel::Warning, std::string("[SettingsStore] encrypted resource of ") + std::to_string(bytes.size()) +
                                      " bytes rejected: its packed content is damaged");
  return content;
}

}  // namespace engine
