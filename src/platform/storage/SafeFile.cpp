#include "platform/storage/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace engine::SafeFile {
namespace {

constexpr size_t kSuffixLength = 12;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes the descriptor on every return path; -1 means nothing is owned.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::string RandomSuffix() {
  static thread_local std::mt19937_64 rng{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s(kSuffixLength, '0');
  for (char& c : s) c = digits[rng() % 36];
  return s;
}

}  // namespace

ReadResult ReadRegular(const std::filesystem::path& path, std::size_t maxBytes) {
  ReadResult out;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) {
    if (errno == ENOENT) out.absent = true;
    else out.errorNumber = errno, out.error = ErrnoText("cannot open");
    return out;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    out.errorNumber = errno;
    out.error = ErrnoText("cannot stat");
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    return out;
  }
  if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
    out.error = "too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    return out;
  }
  // A regular file reads the same with or without the flag; clear it all the same.
  ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
  out.bytes.reserve(static_cast<std::size_t>(st.st_size));
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(f.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.errorNumber = errno;
      out.error = ErrnoText("cannot read");
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      out.error = "too large (grew while being read, at most " + std::to_string(maxBytes) + " bytes)";
      out.bytes.clear();
      return out;
    }
    out.bytes.insert(out.bytes.end(), chunk, chunk + n);
  }
  return out;
}

std::string TempPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp."; }

bool IsTempName(const std::string& fileName) {
  const size_t at = fileName.rfind(".tmp.");
  if (at == std::string::npos || at == 0 || fileName.size() - at - 5 != kSuffixLength) return false;
  for (size_t i = at + 5; i < fileName.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(fileName[i])) && !(fileName[i] >= 'a' && fileName[i] <= 'z'))
      return false;
  return true;
}

std::string WriteTemp(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, unsigned mode,
                      std::filesystem::path* tempOut, int* errorNumber) {
  int ignored = 0;
  int& code = errorNumber ? *errorNumber : ignored;
  code = 0;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::path temp;
  Fd f;
  // O_EXCL with O_NOFOLLOW: a name someone planted (a link or a file) is never written through,
  // and two writers never share a temporary file.
  for (int attempt = 0; attempt < 16 && f.fd < 0; ++attempt) {
    temp = folder / (TempPrefix(path) + RandomSuffix());
    f.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (f.fd < 0 && errno != EEXIST) {
      code = errno;
      return ErrnoText(("cannot create " + temp.string()).c_str());
    }
  }
  if (f.fd < 0) {
    code = EAGAIN;
    return "cannot create a temporary file beside " + path.string();
  }
  auto fail = [&](const char* what) {
    code = errno;
    std::string err = ErrnoText(what) + " (" + temp.string() + ")";
    ::unlink(temp.c_str());
    return err;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write");
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(f.fd) != 0) return fail("cannot flush");
  const int fd = std::exchange(f.fd, -1);
  // Close reports errors of delayed writes.
  if (::close(fd) != 0) return fail("cannot close");
  *tempOut = temp;
  return {};
}

std::string SyncFolder(const std::filesystem::path& folder, int* errorNumber) {
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || ::fsync(dir.fd) != 0) {
    if (errorNumber) *errorNumber = errno;
    return ErrnoText(dir.fd < 0 ? "cannot open the folder" : "cannot flush the folder");
  }
  return {};
}

std::string ReplaceAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, unsigned mode,
                              int* errorNumber) {
  int ignored = 0;
  int& code = errorNumber ? *errorNumber : ignored;
  code = 0;
  // rename() would put a regular file in the place of a FIFO or a device node (as root, of
  // /dev/full): only a regular file, or a link, which the rename replaces, gives way.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return path.string() + " is " + (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file") + "; not replaced";
  }
  std::filesystem::path temp;
  if (std::string err = WriteTemp(path, bytes, mode, &temp, &code); !err.empty()) return err;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    code = errno;
    std::string err = ErrnoText(("cannot replace " + path.string()).c_str());
    ::unlink(temp.c_str());
    return err;
  }
  return SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), &code);
}

namespace {
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  constexpr std::size_t kMax = 64u << 20;
  const ReadResult x = ReadRegular(a, kMax), y = ReadRegular(b, kMax);
  return x.ok() && y.ok() && x.bytes == y.bytes;
}
}  // namespace

std::filesystem::path KeepAsideUnique(const std::filesystem::path& file, const std::filesystem::path& base,
                                      std::string* error) {
  struct stat fileStat {};
  if (::lstat(file.c_str(), &fileStat) != 0) {
    if (error) *error = ErrnoText("cannot stat");
    return {};
  }
  bool noLinks = false;
  for (int n = 0; n < 10000; ++n) {
    std::filesystem::path name = base;
    if (n > 0) name += "." + std::to_string(n);
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) {
      const bool same = (st.st_dev == fileStat.st_dev && st.st_ino == fileStat.st_ino) ||
                        (noLinks && S_ISREG(st.st_mode) && S_ISREG(fileStat.st_mode) && st.st_size == fileStat.st_size &&
                         SameBytes(file, name));
      if (same) return name;
      continue;
    }
    if (!noLinks) {
      // link() never replaces an existing name, unlike rename().
      if (::link(file.c_str(), name.c_str()) == 0) return name;
      if (errno == EEXIST) continue;
      if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) break;
      // No hard links here: names already taken may hold a copy of this file, so look again.
      noLinks = true;
      n = -1;
      continue;
    }
    if (S_ISREG(fileStat.st_mode)) {
      const ReadResult read = ReadRegular(file, 64u << 20);
      if (!read.ok()) {
        if (error) *error = "cannot copy: " + read.error;
        return {};
      }
      std::filesystem::path temp;
      if (std::string err = WriteTemp(name, read.bytes, 0600, &temp); !err.empty()) {
        if (error) *error = err;
        return {};
      }
      // The name was free a moment ago and the folder is ours while locked.
      if (::rename(temp.c_str(), name.c_str()) == 0) return name;
      ::unlink(temp.c_str());
      break;
    }
    // A folder or a FIFO cannot be copied: it is moved, which leaves its first name free.
    if (::rename(file.c_str(), name.c_str()) == 0) return name;
    break;
  }
  if (error) *error = ErrnoText("cannot keep aside");
  return {};
}

}  // namespace engine::SafeFile
