#pragma once
// An advisory lock on a data folder, so that two game instances never save into one folder
// at once. Held for the life of the object; the system frees it when the process dies.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* FileName = "firelane.lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Result { Locked, HeldElsewhere, Failed };
  // Takes the lock on an existing folder without waiting; *error says why not.
  Result Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
  bool held() const { return m_fd >= 0; }
  // The system's reason the last Acquire failed (0 when it did not).
  int errorNumber() const { return m_errno; }
  void Release();

 private:
  int m_fd = -1;
  int m_errno = 0;
};

}  // namespace engine
