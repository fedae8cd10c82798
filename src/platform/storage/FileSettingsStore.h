#pragma once
// The settings store players use: one sealed file in the data folder. Opening never fails:
// a damaged file is reported and the backup (or an empty store) is used instead. Save()
// replaces the file atomically, so a crash at any moment leaves the old or the new state.
// One store at a time saves into a folder: a second (another instance) reads but never saves.
#include <filesystem>

#include "platform/storage/FolderLock.h"

#include "platform/storage/KeyValueSettingsStore.h"

namespace engine {

class FileSettingsStore : public KeyValueSettingsStore {
 public:
  // Where the values came from when the store was opened.
  enum class Source { New, File, Backup, Defaults };

  static constexpr const char* FileName = "settings.dat";
  static constexpr const char* BackupName = "settings.bak";
  // A file that failed to open is moved here by the next good save, as evidence; later ones
  // get .1, .2 ... so none is lost. A backup that fails to open goes to the second name.
  static constexpr const char* DamagedName = "settings.damaged";
  static constexpr const char* DamagedBackupName = "settings.bak.damaged";

  // Reads the folder's settings file at once; the folder is created by the first Save.
  explicit FileSettingsStore(std::filesystem::path folder, const DataCipher& cipher = DataCipher::BuildKey());

  bool Save() override;

  Source loadedFrom() const { return m_source; }
  // A file that could not be read is not damaged: nothing was recovered from it.
  Recovery recovery() const override {
    if (m_trouble == Trouble::Unreadable) return Recovery::None;
    return m_source == Source::Backup ? Recovery::FromBackup : m_source == Source::Defaults ? Recovery::Lost : Recovery::None;
  }
  Trouble trouble() const override { return m_trouble; }
  // Another instance holds the folder, its lock cannot be taken or the saved file cannot be
  // read: this store keeps its values in memory only.
  bool readOnly() const { return m_readOnly; }
  std::filesystem::path filePath() const { return m_folder / FileName; }
  std::filesystem::path backupPath() const { return m_folder / BackupName; }
  const std::filesystem::path& folder() const { return m_folder; }

 private:
  void Load();
  bool TakeLock();
  void RemoveLeftovers();
  bool Fail(Trouble trouble, const std::string& text);

  std::filesystem::path m_folder;
  Source m_source = Source::New;
  FolderLock m_lock;
  bool m_readOnly = false;
  Trouble m_trouble = Trouble::None;
};

}  // namespace engine
