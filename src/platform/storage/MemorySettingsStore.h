#pragma once
// A settings store that lives in memory, for tests. Save() keeps a snapshot instead of
// writing a file, so a test can check what a restart would see.
#include "platform/storage/DataCipher.h"
#include "platform/storage/SettingsData.h"
#include "platform/storage/SettingsStore.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
 public:
  explicit MemorySettingsStore(const DataCipher& cipher = DataCipher::BuildKey()) : m_cipher(cipher) {}

  int GetInt(const std::string& key, int defaultValue = 0) const override { return m_data.GetInt(key, defaultValue); }
  void SetInt(const std::string& key, int value) override { m_data.SetInt(key, value); }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
    return m_data.GetString(key, defaultValue);
  }
  void SetString(const std::string& key, const std::string& value) override { m_data.SetString(key, value); }
  bool HasKey(const std::string& key) const override { return m_data.HasKey(key); }
  void DeleteKey(const std::string& key) override { m_data.DeleteKey(key); }
  void DeleteAll() override { m_data.DeleteAll(); }
  bool Save() override;
  std::optional<std::vector<uint8_t>> DecryptResource(const std::vector<uint8_t>& bytes) const override;

  // Completed saves (failed ones not counted).
  int saveCount() const { return m_saveCount; }
  // While set, Save() fails with an error line and keeps the old snapshot.
  void SetSaveFails(bool fails) { m_saveFails = fails; }
  // What a restart would load: the values as of the last completed Save.
  const SettingsData& saved() const { return m_saved; }
  // Drops unsaved changes, as a restart of the game would.
  void RevertToSaved() { m_data = m_saved; }

 private:
  DataCipher m_cipher;
  SettingsData m_data;
  SettingsData m_saved;
  int m_saveCount = 0;
  bool m_saveFails = false;
};

}  // namespace engine
