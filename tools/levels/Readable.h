#pragma once
// The level tools' guard on the files they are given to read.
#include <cstdio>
#include <string>

#include "platform/storage/SafeFile.h"

namespace levels {

// A table is a few kilobytes; a folder, a device or a huge file is refused with its reason.
inline constexpr std::size_t kMaxTableBytes = 1 << 20;

inline bool Readable(const std::string& path) {
  const auto read = engine::SafeFile::ReadRegular(path, kMaxTableBytes);
  if (read.ok()) return true;
  std::fprintf(stderr, "levels: cannot read %s: %s\n", path.c_str(), read.absent ? "no such file" : read.error.c_str());
  return false;
}

}  // namespace levels
