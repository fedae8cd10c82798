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

namespace engine {
namespace {

namespace fs = std::filesystem;

// Far beyond any real settings file; a bigger one is not read into memory.
constexpr off_t MaxFileSize = 16 * 1024 * 1024;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void LogError(const std::string& text) { Log::Write(LogLevel::Error, "[SettingsStore] " + text); }
void LogWarning(const std::string& text) { Log::Write(LogLevel::Warning, "[SettingsStore] " + text); }

class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return m_fd; }
  // Close reports errors of delayed writes, so the writer checks it.
  bool Close() {
    const int fd = std::exchange(m_fd, -1);
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

struct LoadedFile {
  bool absent = false;
  std::optional<SettingsData> data;
  std::string problem;  // why data is none, when the file exists
};

LoadedFile LoadFile(const fs::path& path, const DataCipher& cipher) {
  LoadedFile out;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) out.absent = true;
    else out.problem = ErrnoText("cannot open");
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.problem = ErrnoText("cannot stat");
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.problem = "not a regular file";
    return out;
  }
  if (st.st_size > MaxFileSize) {
    out.problem = "too large (" + std::to_string(st.st_size) + " bytes)";
    return out;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.problem = ErrnoText("cannot read");
      return out;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > static_cast<std::size_t>(MaxFileSize)) {
      out.problem = "too large (grew while being read)";
      return out;
    }
  }
  OpenResult opened = cipher.Open(SealedKind::Settings, bytes);
  if (!opened.ok()) {
    out.problem = DataCipher::Describe(opened.error);
    return out;
  }
  out.data = SettingsData::Parse(opened.plain);
  if (!out.data) out.problem = "authentic but unreadable contents (made by another version?)";
  return out;
}

// Empty on success, else what failed.
std::string WriteFileSynced(const fs::path& path, const std::vector<uint8_t>& bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd.get() < 0) return ErrnoText("cannot create");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoText("cannot write");
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return ErrnoText("cannot flush");
  if (!fd.Close()) return ErrnoText("cannot close");
  return {};
}

std::string SyncFolder(const fs::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return ErrnoText("cannot open the folder");
  if (::fsync(fd.get()) != 0) return ErrnoText("cannot flush the folder");
  return {};
}

// Makes `backup` a second name of the current file, so the file itself stays in place until
// the new one replaces it. Copies where hard links are not supported.
std::string KeepAsBackup(const fs::path& file, const fs::path& backup) {
  fs::path staged = backup;
  staged += ".new";
  ::unlink(staged.c_str());
  if (::link(file.c_str(), staged.c_str()) != 0) {
    std::error_code ec;
    fs::copy_file(file, staged, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy to " + staged.string() + ": " + ec.message();
    Fd fd(::open(staged.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) return ErrnoText("cannot flush the backup copy");
  }
  if (::rename(staged.c_str(), backup.c_str()) != 0) return ErrnoText("cannot rename the backup");
  return {};
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path folder, const DataCipher& cipher)
    : KeyValueSettingsStore(cipher), m_folder(std::move(folder)) {
  Load();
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
  if (main.absent && backup.absent) {
    m_source = Source::New;
    return;
  }
  if (!backup.absent) LogError(backupPath().string() + " is unusable: " + backup.problem);
  else LogError("no backup " + backupPath().string() + " to fall back on");
  m_source = Source::Defaults;
  LogError("starting with empty settings; " + filePath().string() + " is replaced by the next save");
}

bool FileSettingsStore::Save() {
  std::error_code ec;
  fs::create_directories(m_folder, ec);
  if (ec) {
    LogError("Save failed: cannot create the data folder " + m_folder.string() + ": " + ec.message());
    return false;
  }
  const fs::path file = filePath();
  const fs::path temp = m_folder / TempName;
  if (std::string err = WriteFileSynced(temp, m_cipher.Seal(SealedKind::Settings, m_data.Serialize())); !err.empty()) {
    ::unlink(temp.c_str());
    LogError("Save failed: " + temp.string() + ": " + err);
    return false;
  }

  // Only a file that opens becomes the backup: a damaged one must never replace a good backup.
  const LoadedFile current = LoadFile(file, m_cipher);
  if (current.data) {
    if (std::string err = KeepAsBackup(file, backupPath()); !err.empty())
      LogWarning("could not keep the previous settings as " + backupPath().string() + ": " + err);
  } else if (!current.absent) {
    const fs::path damaged = m_folder / DamagedName;
    if (::rename(file.c_str(), damaged.c_str()) == 0)
      LogWarning("moved the unusable " + file.string() + " (" + current.problem + ") to " + damaged.string());
    else
      LogWarning("could not move the unusable " + file.string() + " aside: " + std::strerror(errno));
  }

  if (::rename(temp.c_str(), file.c_str()) != 0) {
    LogError("Save failed: cannot replace " + file.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  if (std::string err = SyncFolder(m_folder); !err.empty()) {
    LogError("Save of " + file.string() + " may not last: " + err);
    return false;
  }
  FlushBrowserStorage();
  return true;
}

}  // namespace engine
