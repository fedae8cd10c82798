#pragma once
// File access for outside input and the player's files: reads that refuse anything but a
// regular file of bounded size (a FIFO, a device or a folder cannot hang or exhaust the
// game), and writes through a fresh temporary file that never follows a planted link.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::SafeFile {

struct ReadResult {
  bool absent = false;           // no such file (not an error for optional files)
  std::vector<uint8_t> bytes;    // the whole file when error is empty and absent is false
  std::string error;             // why it was not read
  // The system's reason when opening or reading failed (EACCES, EIO ...); 0 when the file
  // was read but refused (not a regular file, too large).
  int errorNumber = 0;
  bool ok() const { return !absent && error.empty(); }
};

// Opens without blocking (a FIFO cannot hang the caller) and reads at most maxBytes.
ReadResult ReadRegular(const std::filesystem::path& path, std::size_t maxBytes);

// Writes bytes to a new, uniquely named file beside `path` (created exclusively, never through
// a link), flushes it and renames it over `path`, then flushes the folder. Only a regular file
// (or nothing) at `path` is replaced: a FIFO, a device or a folder there is refused. Empty on
// success, else what failed (its errno in *errorNumber); the temporary file is gone either way.
std::string ReplaceAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                              unsigned mode = 0600, int* errorNumber = nullptr);

// The first half of ReplaceAtomically, for callers with work between the write and the rename:
// a new flushed file beside `path` whose name is put in *temp. Empty on success.
std::string WriteTemp(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, unsigned mode,
                      std::filesystem::path* temp, int* errorNumber = nullptr);

// The name prefix of the temporary files made for `path` ("settings.dat.tmp.").
std::string TempPrefix(const std::filesystem::path& path);
// Whether a file name is one WriteTemp makes (for any path): what a write cut short leaves.
bool IsTempName(const std::string& fileName);

// Flushes a folder's entries (a rename in it) to lasting storage. Empty on success.
std::string SyncFolder(const std::filesystem::path& folder, int* errorNumber = nullptr);

// Gives `file` a second name, the first free one of base, base.1, base.2 ... in its folder,
// without ever replacing a file there and without taking the first name away, so the caller
// can then replace `file` in one rename. A name that already is this file (a save cut short
// after this step) is returned instead of a new one. Where hard links are not supported a
// regular file is copied and anything else is moved. The name on success, else empty with
// *error set.
std::filesystem::path KeepAsideUnique(const std::filesystem::path& file, const std::filesystem::path& base,
                                      std::string* error);

}  // namespace engine::SafeFile
