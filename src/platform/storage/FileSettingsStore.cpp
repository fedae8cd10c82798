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

struct LoadedFile {
  bool absent = false;
  std::optional<SettingsData> data;
  std::string problem;  // why data is none, when the file exists
  int errorNumber = 0;  // the file could not be opened or read (not damage): the system's reason
};

using Trouble = SettingsStore::Trouble;

Trouble TroubleOf(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: return Trouble::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS: return Trouble::NotPermitted;
    case ENOTDIR:
    case EEXIST: return Trouble::NotAFolder;
    case ENAMETOOLONG: return Trouble::PathTooLong;
    default: return Trouble::Failed;
  }
}

// The folder's path itself is unusable, whatever file is asked for in it.
bool FolderLevel(int errorNumber) { return errorNumber == ENOTDIR || errorNumber == ENAMETOOLONG; }

LoadedFile LoadFile(const fs::path& path, const DataCipher& cipher) {
  LoadedFile out;
  SafeFile::ReadResult read = SafeFile::ReadRegular(path, MaxFileSize);
  if (read.absent) {
    out.absent = true;
    return out;
  }
  if (!read.ok()) {
    out.problem = read.error;
    out.errorNumber = read.errorNumber;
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
  const fs::file_status status = fs::status(m_folder, ec);
  if (fs::is_directory(status)) {
    TakeLock();
  } else if (fs::exists(status) || (ec && ec.value() != ENOENT)) {
    // Not damage, and nothing to restore: the folder cannot be used until it is put right.
    m_trouble = fs::exists(status) ? Trouble::NotAFolder : TroubleOf(ec.value());
    LogError("cannot use the data folder " + m_folder.string() + ": " +
             (fs::exists(status) ? std::string(std::strerror(ENOTDIR)) : ec.message()));
    return;
  }
  Load();
}

bool FileSettingsStore::Fail(Trouble trouble, const std::string& text) {
  m_trouble = trouble;
  LogError("Save failed: " + text);
  return false;
}

void FileSettingsStore::RemoveLeftovers() {
  // Temporary files of any write cut short (settings, reminders) and a staged backup belong
  // to nobody once the folder is ours.
  std::error_code ec;
  const std::string staged = std::string(BackupName) + ".new";
  for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
    const std::string name = entry.path().filename().string();
    if ((SafeFile::IsTempName(name) || name == staged) && entry.is_regular_file(ec)) {
      fs::remove(entry.path(), ec);
      LogWarning("removed " + entry.path().string() + ", left by a write that was cut short");
    }
  }
}

bool FileSettingsStore::TakeLock() {
  if (m_lock.held()) return true;
  if (m_readOnly) return false;
  std::string error;
  switch (m_lock.Acquire(m_folder, &error)) {
    case FolderLock::Result::Locked:
      RemoveLeftovers();
      return true;
    case FolderLock::Result::HeldElsewhere:
      m_readOnly = true;
      m_trouble = Trouble::OtherInstance;
      LogError("another instance of the game is using " + m_folder.string() +
               "; this one reads the settings but saves nothing");
      return false;
    case FolderLock::Result::Failed: {
      // Without the lock a second instance could save over this one: read, but never save.
      m_readOnly = true;
      const int e = m_lock.errorNumber();
      std::error_code ec;
      const bool lockFileThere = fs::exists(fs::symlink_status(m_folder / FolderLock::FileName, ec));
      m_trouble = e == ENOSPC || e == EDQUOT                                     ? Trouble::NoSpace
                  : e == EROFS || ((e == EACCES || e == EPERM) && !lockFileThere) ? Trouble::NotPermitted
                                                                                 : Trouble::NoLock;
      LogError(error + "; without the lock this instance reads the settings but saves nothing");
      return false;
    }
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
  if (FolderLevel(main.errorNumber)) {
    m_trouble = TroubleOf(main.errorNumber);
    LogError("cannot use the data folder " + m_folder.string() + ": " + main.problem);
    return;
  }
  if (main.errorNumber != 0) {
    // Unreadable is not damaged: the file may be the newest progress, so it is never replaced.
    m_readOnly = true;
    m_trouble = Trouble::Unreadable;
    LogError(filePath().string() + " cannot be read (" + main.problem +
             "); it is left as it is and this instance saves nothing");
  } else if (!main.absent) {
    LogError(filePath().string() + " is unusable: " + main.problem);
  }

  const LoadedFile backup = LoadFile(backupPath(), m_cipher);
  if (backup.data) {
    m_data = *backup.data;
    m_source = Source::Backup;
    LogWarning((main.absent ? filePath().string() + " is missing; " : std::string()) + "loaded the backup " +
               backupPath().string() + " (the state of the save before the last)");
    return;
  }
  if (main.absent && backup.absent) {
    m_source = Source::New;
    return;
  }
  if (!backup.absent) LogError(backupPath().string() + " is unusable: " + backup.problem);
  else LogError("no backup " + backupPath().string() + " to fall back on");
  m_source = Source::Defaults;
  LogError(m_readOnly ? "starting with empty settings"
                      : "starting with empty settings; the unusable files are kept aside by the next save");
}

bool FileSettingsStore::Save() {
  auto refused = [&] {
    switch (m_trouble) {
      case Trouble::OtherInstance: return "another instance of the game is using " + m_folder.string();
      case Trouble::Unreadable: return filePath().string() + " could not be read and is not replaced";
      default: return "the lock on " + m_folder.string() + " could not be taken";
    }
  };
  if (m_readOnly) return Fail(m_trouble, refused());
  std::error_code ec;
  fs::create_directories(m_folder, ec);
  if (ec) return Fail(TroubleOf(ec.value()), "cannot create the data folder " + m_folder.string() + ": " + ec.message());
  if (!TakeLock() && m_readOnly) return Fail(m_trouble, refused());
  const fs::path file = filePath();
  fs::path temp;
  int code = 0;
  if (std::string err =
          SafeFile::WriteTemp(file, m_cipher.Seal(SealedKind::Settings, m_data.Serialize()), 0600, &temp, &code);
      !err.empty())
    return Fail(TroubleOf(code), err);

  // Only a file that opens becomes the backup, and only over a backup that opens too: an
  // unverified backup (damaged, another key, a newer version, unreadable) may be the last
  // good copy of the player's progress, so it is kept aside like a damaged file. Kept aside
  // means a second name first; the rename that follows replaces the first, so the file's
  // own name never goes missing.
  const LoadedFile current = LoadFile(file, m_cipher);
  auto keepAside = [&](const fs::path& what, const char* base, const std::string& problem) {
    std::string err;
    const fs::path kept = SafeFile::KeepAsideUnique(what, m_folder / base, &err);
    if (!kept.empty())
      LogWarning("kept the unusable " + what.string() + " (" + problem + ") as " + kept.string());
    else
      LogWarning("could not keep the unusable " + what.string() + " aside: " + err);
    return !kept.empty();
  };
  if (current.data) {
    const LoadedFile oldBackup = LoadFile(backupPath(), m_cipher);
    const bool backupFree =
        oldBackup.absent || oldBackup.data || keepAside(backupPath(), DamagedBackupName, oldBackup.problem);
    if (!backupFree)
      LogWarning("kept the unverified " + backupPath().string() + "; the previous settings are not backed up");
    else if (std::string err = KeepAsBackup(file, backupPath()); !err.empty())
      LogWarning("could not keep the previous settings as " + backupPath().string() + ": " + err);
  } else if (!current.absent && !keepAside(file, DamagedName, current.problem)) {
    ::unlink(temp.c_str());
    return Fail(Trouble::Failed, "the unusable " + file.string() + " could not be kept, so it is not replaced");
  }

  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return Fail(TroubleOf(e), "cannot replace " + file.string() + ": " + std::strerror(e));
  }
  if (std::string err = SafeFile::SyncFolder(m_folder, &code); !err.empty()) {
    // A folder the game may write but not list cannot be opened to flush: the rename stands.
    if (code != EACCES && code != EPERM) return Fail(TroubleOf(code), file.string() + " may not last: " + err);
    LogWarning("saved " + file.string() + " but could not flush its folder: " + err);
  }
  m_trouble = Trouble::None;
  FlushBrowserStorage();
  return true;
}

}  // namespace engine
