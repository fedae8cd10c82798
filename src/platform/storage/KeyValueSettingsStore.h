#pragma once
// The half every settings store shares: the values in memory and the cipher that opens the
// build's encrypted resources. Stores differ only in how Save() keeps the values.
#include "platform/storage/DataCipher.h"
#include "platform/storage/SettingsData.h"
#include "platform/storage/SettingsStore.h"

namespace engine {

class KeyValueSettingsStore : public SettingsStore {
 public:
  explicit KeyValueSettingsStore(const DataCipher& cipher) : m_cipher(cipher) {}

  int GetInt(const std::string& key, int defaultValue = 0) const override { return m_data.GetInt(key, defaultValue); }
  void SetInt(const std::string& key, int value) override { m_data.SetInt(key, value); }
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
    return m_data.GetString(key, defaultValue);
  }
  void SetString(const std::string& key, const std::string& value) override { m_data.SetString(key, value); }
  bool HasKey(const std::string& key) const override { return m_data.HasKey(key); }
  void DeleteKey(const std::string& key) override { m_data.DeleteKey(key); }
  void DeleteAll() override { m_data.DeleteAll(); }
  std::optional<std::vector<uint8_t>> DecryptResource(const std::vector<uint8_t>& bytes) const override;

 protected:
  DataCipher m_cipher;
  SettingsData m_data;
};

}  // namespace engine
