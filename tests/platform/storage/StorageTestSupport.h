/*
 * Reads and writes whole files as raw bytes and spots leftover temporary files, so that storage
 * tests can compare or damage file contents exactly.
 */
#pragma once
// Whole-file helpers for the storage tests.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace storagetest
