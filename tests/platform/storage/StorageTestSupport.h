#pragma once
// Whole-file helpers for the storage tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"

namespace storagetest {

using TempFolder = testsupport::TempDir;

// A save's temporary file ("settings.dat.tmp.<random>") is in the folder.
inline bool HasTempFile(const std::filesystem::path& folder) {
  // With an error_code the iterator does not throw on a folder it cannot open but starts at the
  // end, so a missing folder counts as having no temporary file.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().filename().string().find(".tmp.") != std::string::npos) return true;
  return false;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs `check` where file modes bind: in a child process as the user nobody when the tests run
// as root (who reads a file of mode 000 regardless), after handing `folder` to that user.
// Gives back what check returned: empty when it held, else what did not. `then` runs after the
// handover, as root, for what must stay another user's.
inline std::string WithoutRoot(const std::filesystem::path& folder, const std::function<std::string()>& check,
                               const std::function<void()>& then = {}) {
  if (::geteuid() != 0) {
    if (then) then();
    return check();
  }
  constexpr uid_t nobody = 65534;
  std::error_code ec;
  if (::chown(folder.c_str(), nobody, nobody) != 0) return "cannot hand the folder over";
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    if (::lchown(e.path().c_str(), nobody, nobody) != 0) return "cannot hand " + e.path().string() + " over";
  if (then) then();
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string result = ::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? check() : "cannot become nobody";
    if (result.empty()) result = "ok";
    (void)!::write(fds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (out.empty()) return "the child ended without an answer";
  return out == "ok" ? "" : out;
}

}  // namespace storagetest
