/*
 * Reads typed fields from a table row and remembers the first failure. Once m_error is set,
 * Readable turns later reads into defaults, so a record can read its columns in sequence and ask
 * Finish once before storing them. The row is held by reference and must outlive the reader.
 */
#include "rules/CSVRecordReader.h"

#include "common/NumberParse.h"

namespace firelane {

namespace {
// Text returns a reference, so its fallback must outlive the call.
const std::string kNone;
}

CSVRecordReader::CSVRecordReader(const std::vector<std::string>& row, size_t columnCount) : m_row(row) {
  if (row.size() < columnCount) m_error = "columns:" + std::to_string(row.size()) + "/" + std::to_string(columnCount);
}

void CSVRecordReader::Fail(size_t column) {
  m_error = "column[" + std::to_string(column) + "] is not a number: '" + m_row[column] + "'";
}

int32_t CSVRecordReader::Int(size_t column) {
  if (!Readable(column)) return 0;
  if (auto v = TryParseInt(m_row[column])) return *v;
  Fail(column);
  return 0;
}

int32_t CSVRecordReader::Int(size_t column, int32_t lo, int32_t hi) {
  const int32_t v = Int(column);
  // A failed parse gives 0, which 1..99 would also reject; testing ok() first keeps the original
  // error from being replaced by a range error.
  if (!ok() || (v >= lo && v <= hi)) return ok() ? v : 0;
  m_error = "column[" + std::to_string(column) + "] is out of range " + std::to_string(lo) + ".." + std::to_string(hi) +
            ": '" + m_row[column] + "'";
  return 0;
}

float CSVRecordReader::Float(size_t column) {
  if (!Readable(column)) return 0;
  if (auto v = TryParseFloat(m_row[column])) return *v;
  Fail(column);
  return 0;
}

std::optional<int32_t> CSVRecordReader::OptionalInt(size_t column) const {
  if (!Readable(column)) return std::nullopt;
  return TryParseInt(m_row[column]);
}

const std::string& CSVRecordReader::Text(size_t column) const { return Readable(column) ? m_row[column] : kNone; }

bool CSVRecordReader::Finish(std::string& error) const {
  if (ok()) return true;
  error = m_error;
  return false;
}

}  // namespace firelane
