/*
 * Opens encrypted resources with the store's own cipher by way of the shared helper.
 */
#include "platform/storage/KeyValueSettingsStore.h"

#include "platform/storage/ResourceDecrypt.h"

namespace engine {

std::optional<std::vector<uint8_t>> KeyValueSettingsStore::DecryptResource(const std::vector<uint8_t>& bytes) const {
  return DecryptResourceBytes(m_cipher, bytes);
}

}  // namespace engine
