/*
 * Keeps the settings in one sealed file with a backup of the save before it. Opening takes the
 * folder lock if the folder exists, then loads the file, else the backup, else leaves the values
 * empty. Save needs the lock state settled first, writes the new contents to a temporary file,
 * deals with the old file and backup, and only then renames the new file into place. Once another
 * instance is seen holding the lock, the store stays read-only for its lifetime.
 */
#include "platform/storage/FileSettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/storage/BrowserStorage.h"

#include "platform/core/Log.h"
#include "platform/storage/SafeFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Far beyond any real settings file; a bigger one is not read into memory.
constexpr std::size_t MaxFileSize = 16 * 1024 * 1024;

// Call this straight after the failing system call, before another call can change errno.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void LogError(const std::string& text) { Log::Write(LogLevel::Error, "[SettingsStore] " + text); }
void LogWarning(const std::string& text) { Log::Write(LogLevel::Warning, "[SettingsStore] " + text); }

// Exactly one outcome holds after a load: absent, data present, or a problem text. Save depends on
// the difference, because an absent file needs no handling while an unusable one must be moved
// aside.
struct LoadedFile {
  bool absent = false;
  std::optional<SettingsData> data;
  std::string problem;  // why data is none, when the file exists
};

// Three stages can refuse the file: reading it, opening the seal, and parsing the contents. Each
// leaves its own reason in problem, which ends up in the log.
LoadedFile LoadFile(const fs::path& path, const DataCipher& cipher) {
  LoadedFile out;
  SafeFile::ReadResult read = SafeFile::ReadRegular(path, MaxFileSize);
  if (read.absent) {
    out.absent = true;
    return out;
  }
  if (!read.ok()) {
    out.problem = read.error;
    return out;
  }
  OpenResult opened = cipher.Open(SealedKind::Settings, read.bytes);
  if (!opened.ok()) {
    out.problem = DataCipher::Describe(opened.error);
    return out;
  }
  out.data = SettingsData::Parse(opened.plain);
  if (!out.data) out.problem = "authentic but unreadable contents (made by another version?)";
  return out;
}

// Makes `backup` a second name of the current file, so the file itself stays in place until
// the new one replaces it. Copies where hard links are not supported.
std::string KeepAsBackup(const fs::path& file, const fs::path& backup) {
  // link() refuses an existing name, so the new backup is first made under "settings.bak.new" and
  // then renamed over the old one. The old backup therefore stays until its replacement is
  // complete. A leftover staged name from an earlier run is removed first, or the link would fail.
  fs::path staged = backup;
  staged += ".new";
  ::unlink(staged.c_str());
  if (::link(file.c_str(), staged.c_str()) != 0) {
    const auto read = SafeFile::ReadRegular(file, MaxFileSize);
    if (!read.ok()) return "cannot copy " + file.string() + ": " + read.error;
    fs::path temp;
    // The copy is flushed under a temporary name before it gets the staged name, so a half-written
    // copy never becomes the backup.
    if (std::string err = SafeFile::WriteTemp(staged, read.bytes, 0600, &temp); !err.empty()) return err;
    if (::rename(temp.c_str(), staged.c_str()) != 0) {
      std::string err = ErrnoText("cannot stage the backup copy");
      ::unlink(temp.c_str());
      return err;
    }
  }
  if (::rename(staged.c_str(), backup.c_str()) != 0) return ErrnoText("cannot rename the backup");
  return {};
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, const DataCipher& cipher)
    : KeyValueSettingsStore(cipher), m_folder(std::move(folder)) {
  std::error_code ec;
  // A missing folder is not created just to lock it; Save creates it and tries the lock again.
  if (fs::is_directory(m_folder, ec)) TakeLock();
  Load();
}

bool FileSettingsStore::TakeLock() {
  if (m_lock.held()) return true;
  // The lock is not retried after a refusal: the other instance may have saved since, and saving
  // from here would overwrite its values with older ones.
  if (m_readOnly) return false;
  std::string error;
  switch (m_lock.Acquire(m_folder, &error)) {
    case FolderLock::Result::Locked: {
      // Temporary files of a save that was cut short (a crash) belong to nobody now.
      std::error_code ec;
      // Cleaning up is allowed only with the lock held, as otherwise these could be the files of
      // another instance in the middle of a save.
      const std::string prefix = SafeFile::TempPrefix(filePath());
      for (const auto& entry : fs::directory_iterator(m_folder, ec))
        if (entry.path().filename().string().starts_with(prefix) && entry.is_regular_file(ec))
          fs::remove(entry.path(), ec);
      return true;
    }
    // Only this result makes the store read-only; a plain failure leaves it free to try again at
    // the next save.
    case FolderLock::Result::HeldElsewhere:
      m_readOnly = true;
      LogError("another instance of the game is using " + m_folder.string() +
               "; this one reads the settings but saves nothing");
      return false;
    case FolderLock::Result::Failed:
      // The save that follows reports what is wrong with the folder.
      LogWarning(error);
      return false;
  }
  return false;
}

void FileSettingsStore::Load() {
  const LoadedFile main = LoadFile(filePath(), m_cipher);
  if (main.data) {
    m_data = *main.data;
    m_source = Source::File;
    return;
  }
  if (!main.absent) LogError(filePath().string() + " is unusable: " + main.problem);

  const LoadedFile backup = LoadFile(backupPath(), m_cipher);
  if (backup.data) {
    m_data = *backup.data;
    m_source = Source::Backup;
    LogWarning((main.absent ? filePath().string() + " is missing; " : std::string()) + "loaded the backup " +
               backupPath().string() + " (the state of the save before the last)");
    return;
  }
  // Neither file exists, so this is a first start and not a loss, and nothing is logged.
  if (main.absent && backup.absent) {
    m_source = Source::New;
    return;
  }
  if (!backup.absent) LogError(backupPath().string() + " is unusable: " + backup.problem);
  else LogError("no backup " + backupPath().string() + " to fall back on");
  m_source = Source::Defaults;
  LogError("starting with empty settings; the unusable files are kept aside by the next save");
}

bool FileSettingsStore::Save() {
  if (m_readOnly) {
    LogError("Save failed: another instance of the game is using " + m_folder.string());
    return false;
  }
  std::error_code ec;
  fs::create_directories(m_folder, ec);
  if (ec) {
    LogError("Save failed: cannot create the data folder " + m_folder.string() + ": " + ec.message());
    return false;
  }
  // False without m_readOnly means the lock could not be taken for another reason, and the save
  // goes on without it.
  if (!TakeLock() && m_readOnly) {
    LogError("Save failed: another instance of the game is using " + m_folder.string());
    return false;
  }
  const fs::path file = filePath();
  fs::path temp;
  // The new contents are on disk before the old files are touched, so a full disk, for example,
  // fails here with file and backup unchanged.
  if (std::string err = SafeFile::WriteTemp(file, m_cipher.Seal(SealedKind::Settings, m_data.Serialize()), 0600, &temp);
      !err.empty()) {
    LogError("Save failed: " + err);
    return false;
  }

  // Only a file that opens becomes the backup, and only over a backup that opens too: an
  // unverified backup (damaged, another key, a newer version, unreadable) may be the last
  // good copy of the player's progress, so it is kept aside like a damaged file.
  const LoadedFile current = LoadFile(file, m_cipher);
  // Returns whether the name is now free. A failed move is only logged here, and the caller
  // decides what that means for the save.
  auto setAside = [&](const fs::path& what, const char* base, const std::string& problem) {
    std::string err;
    const fs::path moved = SafeFile::MoveAsideUnique(what, m_folder / base, &err);
    if (!moved.empty())
      LogWarning("moved the unusable " + what.string() + " (" + problem + ") to " + moved.string());
    else
      LogWarning("could not move the unusable " + what.string() + " aside: " + err);
    return !moved.empty();
  };
  // With save 5 in the file and save 4 in the backup, saving 6 leaves 6 in the file and 5 in the
  // backup. If the file is unusable, it is moved aside and the backup is left as it is. On a first
  // save there is no current file, and both branches are skipped.
  if (current.data) {
    const LoadedFile oldBackup = LoadFile(backupPath(), m_cipher);
    // The order of the tests matters: setAside runs only for a backup that exists and does not
    // open.
    const bool backupFree =
        oldBackup.absent || oldBackup.data || setAside(backupPath(), DamagedBackupName, oldBackup.problem);
    if (!backupFree)
      LogWarning("kept the unverified " + backupPath().string() + "; the previous settings are not backed up");
    else if (std::string err = KeepAsBackup(file, backupPath()); !err.empty())
      LogWarning("could not keep the previous settings as " + backupPath().string() + ": " + err);
  } else if (!current.absent) {
    setAside(file, DamagedName, current.problem);
  }

  // Failing to keep a backup does not stop the save; failing to replace the file does, and the
  // temporary file is then removed.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    LogError("Save failed: cannot replace " + file.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // The new file already has its name here, but without the folder flush the rename could be lost
  // in a power cut, so the save is not reported as done.
  if (std::string err = SafeFile::SyncFolder(m_folder); !err.empty()) {
    LogError("Save of " + file.string() + " may not last: " + err);
    return false;
  }
  FlushBrowserStorage();
  return true;
}

}  // namespace engine
