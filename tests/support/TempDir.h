#pragma once
// A fresh folder of the test's own under the system's temporary folder, removed with everything in
// it when the helper goes; parallel test programs never share one.
#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
 public:
  // `tag` shows in the folder's name, so a folder left by a crashed test says whose it was.
  explicit TempDir(const std::string& tag = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::string str() const { return m_path.string(); }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return m_path / p; }
  operator const std::filesystem::path&() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace testsupport
