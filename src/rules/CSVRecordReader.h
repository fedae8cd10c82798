#pragma once
// Reads the fields of one table row for a record's Load: the column count, integer and decimal
// fields, and the error text of the first field that fails ("columns:3/5", "column[2] is not a
// number: 'x'"), the same for every table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace firelane {

class CSVRecordReader {
 public:
  // Too few columns fail the row at once; every read after a failure gives 0 or "".
  CSVRecordReader(const std::vector<std::string>& row, size_t columnCount);

  int32_t Int(size_t column);
  // An integer that must lie in lo..hi; outside it the row fails.
  int32_t Int(size_t column, int32_t lo, int32_t hi);
  float Float(size_t column);
  // An integer when the field holds one, without failing the row.
  std::optional<int32_t> OptionalInt(size_t column) const;
  const std::string& Text(size_t column) const;

  bool ok() const { return m_error.empty(); }
  // True when every read so far succeeded; the first failure's text otherwise.
  bool Finish(std::string& error) const;

 private:
  bool Readable(size_t column) const { return ok() && column < m_row.size(); }
  void Fail(size_t column);

  const std::vector<std::string>& m_row;
  std::string m_error;
};

}  // namespace firelane
