/*
 * Copies the live values into the snapshot on success, while a forced failure leaves snapshot and
 * count unchanged.
 */
#include "platform/storage/MemorySettingsStore.h"

#include "platform/core/Log.h"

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

}  // namespace engine
