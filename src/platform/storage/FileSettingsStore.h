#pragma once
// The settings store players use: one sealed file in the data folder. Opening never fails:
// a damaged file is reported and the backup (or an empty store) is used instead. Save()
// replaces the file atomically, so a crash at any moment leaves the old or the new state.
#include <filesystem>

#include "platform/storage/KeyValueSettingsStore.h"

namespace engine {

class FileSettingsStore : public KeyValueSettingsStore {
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

  bool Save() override;

  Source loadedFrom() const { return m_source; }
  std::filesystem::path filePath() const { return m_folder / FileName; }
  std::filesystem::path backupPath() const { return m_folder / BackupName; }
  const std::filesystem::path& folder() const { return m_folder; }

 private:
  void Load();

  std::filesystem::path m_folder;
  Source m_source = Source::New;
};

}  // namespace engine
