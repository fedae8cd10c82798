#pragma once
// The settings store players use: one sealed file in the data folder. Opening never fails:
// a damaged file is reported and the backup (or an empty store) is used instead. Save()
// replaces the file atomically, so a crash at any moment leaves the old or the new state.
#include <filesystem>

#include "platform/storage/DataCipher.h"
#include "platform/storage/SettingsData.h"
#include "platform/storage/SettingsStore.h"

namespace engine {

class FileSettingsStore : public SettingsStore {
 public:
  // Where the values came from when the store was opened.
  enum class Source { New, File, Backup, Defaults };

  static constexpr const char* FileName = "settings.dat";
  static constexpr const char* BackupName = "settings.bak";
  // A file that failed to open is moved here by the next good save, as evidence.
  static constexpr const char* DamagedName = "settings.damaged";
  static constexpr const char* TempName = "settings.tmp";

  // Reads the folder's settings file at once; the folder is created by the first Save.
  explicit FileSettingsStore(std::filesystem::path folder, const DataCipher& cipher = DataCipher::BuildKey());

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

  Source loadedFrom() const { return m_source; }
  std::filesystem::path filePath() const { return m_folder / FileName; }
  std::filesystem::path backupPath() const { return m_folder / BackupName; }
  const std::filesystem::path& folder() const { return m_folder; }

 private:
  void Load();

  std::filesystem::path m_folder;
  DataCipher m_cipher;
  SettingsData m_data;
  Source m_source = Source::New;
};

}  // namespace engine
