/*
 * Opens or creates a lock file in the folder and takes a non-blocking exclusive flock on it; the
 * open descriptor is the lock, so closing it frees the folder.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
  // Closing the descriptor drops the flock. The file itself stays: unlinking it would let two
  // instances lock different files under one name.
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  if (held()) return Result::Locked;
  m_errno = 0;
  const std::filesystem::path path = folder / FileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    m_errno = errno;
    if (error) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return Result::Failed;
  }
  // flock belongs to this open file, so a second store in the same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close() may overwrite errno.
    const int e = errno;
    m_errno = e;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      if (error) *error = path.string() + " is held by another instance";
      return Result::HeldElsewhere;
    }
    if (error) *error = "cannot lock " + path.string() + ": " + std::strerror(e);
    return Result::Failed;
  }
  m_fd = fd;
  return Result::Locked;
}

}  // namespace engine
