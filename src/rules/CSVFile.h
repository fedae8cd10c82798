#pragma once
// One parsed comma-separated table: the kept data rows in file order. A line is kept when it
// has a comma and its first field is an integer above 0, so headings and comments drop out.
#include <string>
#include <string_view>
#include <vector>

namespace firelane {

class CSVFile {
 public:
  using Row = std::vector<std::string>;

  const std::vector<Row>& Data() const { return m_data; }
  // The line number (from 1) in its text of kept row i, for error lines.
  int LineOf(size_t rowIndex) const { return rowIndex < m_lines.size() ? m_lines[rowIndex] : 0; }

  // Appends the kept rows of the text; a leading UTF-8 byte-order mark is skipped.
  void Load(std::string_view text);

 private:
  std::vector<Row> m_data;
  std::vector<int> m_lines;
};

}  // namespace firelane
