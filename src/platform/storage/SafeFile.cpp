/*
 * Wraps POSIX file calls so that reads are bounded and writes appear under their final name only
 * when complete. A replacement goes through WriteTemp, which creates and flushes a file in the
 * target's own folder, then a rename, then SyncFolder to make the rename last. Failures come back
 * as text, with an empty string meaning success, and a failed write removes its temporary file.
 */
#include "platform/storage/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace engine::SafeFile {
namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes the descriptor on every return path; -1 means nothing is owned.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The process id is mixed into the seed and each thread has its own generator, which makes equal
// names unlikely; O_EXCL in WriteTemp settles the rest.
std::string RandomSuffix() {
  static thread_local std::mt19937_64 rng{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s(12, '0');
  for (char& c : s) c = digits[rng() % 36];
  return s;
}

}  // namespace

// The checks use the opened descriptor, not the path, so they apply to the very file that is read
// even if the name is pointed elsewhere meanwhile.
ReadResult ReadRegular(const std::filesystem::path& path, std::size_t maxBytes) {
  ReadResult out;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (f.fd < 0) {
    // Only a missing name counts as absent; a permission error, for instance, is reported as an
    // error.
    if (errno == ENOENT) out.absent = true;
    else out.error = ErrnoText("cannot open");
    return out;
  }
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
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
      out.error = ErrnoText("cannot read");
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    // The size check above saw one moment only, so the limit is applied again to what really
    // arrives. Partial contents are dropped so that no caller uses them.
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

std::string WriteTemp(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, unsigned mode,
                      std::filesystem::path* tempOut) {
  // The temporary file must be in the target's folder, because rename() cannot cross file systems.
  // A bare name such as "a.dat" has no parent, hence ".".
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::path temp;
  Fd f;
  // O_EXCL with O_NOFOLLOW: a name someone planted (a link or a file) is never written through,
  // and two writers never share a temporary file.
  for (int attempt = 0; attempt < 16 && f.fd < 0; ++attempt) {
    temp = folder / (TempPrefix(path) + RandomSuffix());
    f.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a name already taken is worth another try with a new suffix.
    if (f.fd < 0 && errno != EEXIST) return ErrnoText(("cannot create " + temp.string()).c_str());
  }
  if (f.fd < 0) return "cannot create a temporary file beside " + path.string();
  auto fail = [&](const char* what) {
    // The text is built before unlink(), which could overwrite errno.
    std::string err = ErrnoText(what) + " (" + temp.string() + ")";
    ::unlink(temp.c_str());
    return err;
  };
  std::size_t done = 0;
  // write() may accept less than asked: of 10000 bytes it might take 4096, and the next round
  // continues from there.
  while (done < bytes.size()) {
    const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot write");
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(f.fd) != 0) return fail("cannot flush");
  // Ownership leaves the guard first, so the descriptor is not closed a second time when f is
  // destroyed.
  const int fd = std::exchange(f.fd, -1);
  // Close reports errors of delayed writes.
  if (::close(fd) != 0) return fail("cannot close");
  *tempOut = temp;
  return {};
}

std::string SyncFolder(const std::filesystem::path& folder) {
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) return ErrnoText("cannot open the folder");
  if (::fsync(dir.fd) != 0) return ErrnoText("cannot flush the folder");
  return {};
}

// If only the folder flush fails, the new file is already in place even though an error is
// returned.
std::string ReplaceAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, unsigned mode) {
  std::filesystem::path temp;
  if (std::string err = WriteTemp(path, bytes, mode, &temp); !err.empty()) return err;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    std::string err = ErrnoText(("cannot replace " + path.string()).c_str());
    ::unlink(temp.c_str());
    return err;
  }
  return SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

std::filesystem::path MoveAsideUnique(const std::filesystem::path& file, const std::filesystem::path& base,
                                      std::string* error) {
  // For base "settings.damaged" the names tried are that, then "settings.damaged.1",
  // "settings.damaged.2" and so on.
  for (int n = 0; n < 10000; ++n) {
    std::filesystem::path name = base;
    if (n > 0) name += "." + std::to_string(n);
    // link() never replaces an existing name, unlike rename().
    if (::link(file.c_str(), name.c_str()) == 0) {
      ::unlink(file.c_str());
      return name;
    }
    if (errno == EEXIST) continue;
    // These codes suggest that linking is not possible here, so a rename is tried instead; others
    // end the search.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) break;
    // No hard links here: a rename to a name that is free (the folder is ours while locked).
    std::error_code ec;
    // symlink_status looks at the name itself, so a dangling link also counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) continue;
    if (::rename(file.c_str(), name.c_str()) == 0) return name;
    break;
  }
  if (error) *error = ErrnoText("cannot move aside");
  return {};
}

}  // namespace engine::SafeFile
