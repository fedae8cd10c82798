#pragma once
// One string file read into a key -> text table. The file is read once; Reset() allows the
// next Load() to read again.
#include <string>
#include <unordered_map>

namespace firelane {

class ResourceStringInfo {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  const Table& Data() const { return m_data; }
  bool isLoad() const { return m_isLoad; }

  void Reset();
  // Reads "String/" + fileName unless a file was read since the last Reset. With showKey every
  // key maps to itself. False when the file is missing or malformed: the table stays empty.
  bool Load(const std::string& fileName, bool showKey);
  // The current language's file of the string tables in use.
  bool Load(bool showKey);

 private:
  bool m_isLoad = false;
  Table m_data;
};

}  // namespace firelane
