#include "platform/storage/MemorySettingsStore.h"

#include "platform/core/Log.h"
#include "platform/storage/ResourceDecrypt.h"

namespace engine {

bool MemorySettingsStore::Save() {
  if (m_saveFails) {
    Log::Write(LogLevel::Error, "[SettingsStore] Save failed (the test store was told to fail)");
    return false;
  }
  m_saved = m_data;
  ++m_saveCount;
  return true;
}

std::optional<std::vector<uint8_t>> MemorySettingsStore::DecryptResource(const std::vector<uint8_t>& bytes) const {
  return DecryptResourceBytes(m_cipher, bytes);
}

}  // namespace engine
