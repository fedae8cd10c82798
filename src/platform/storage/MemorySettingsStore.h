#pragma once
// A settings store that lives in memory, for tests. Save() keeps a snapshot instead of
// writing a file, so a test can check what a restart would see.
#include "platform/storage/KeyValueSettingsStore.h"

namespace engine {

class MemorySettingsStore : public KeyValueSettingsStore {
 public:
  explicit MemorySettingsStore(const DataCipher& cipher = DataCipher::BuildKey()) : KeyValueSettingsStore(cipher) {}

  bool Save() override;

  // Completed saves (failed ones not counted).
  int saveCount() const { return m_saveCount; }
  // While set, Save() fails with an error line and keeps the old snapshot, and trouble() says why.
  void SetSaveFails(bool fails, Trouble why = Trouble::Failed) {
    m_saveFails = fails;
    m_trouble = why;
  }
  Trouble trouble() const override { return m_saveFails ? m_trouble : Trouble::None; }
  // What a restart would load: the values as of the last completed Save.
  const SettingsData& saved() const { return m_saved; }
  // Drops unsaved changes, as a restart of the game would.
  void RevertToSaved() { m_data = m_saved; }

 private:
  SettingsData m_saved;
  int m_saveCount = 0;
  bool m_saveFails = false;
  Trouble m_trouble = Trouble::Failed;
};

}  // namespace engine
