/*
 * Splits table text into lines and fields in one pass and appends what it keeps to two parallel
 * vectors. The row and its line number are pushed together, so index i names the same row in both.
 */
#include "rules/CSVFile.h"

#include <algorithm>

#include "common/NumberParse.h"

namespace firelane {

void CSVFile::Load(std::string_view text) {
  // Tables saved by spreadsheet programs start with a UTF-8 byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string cleaned;
  int lineNumber = 0;
  size_t pos = 0;
  // With <=, a last line without a line feed is still read; pos then becomes size + 1 and ends the
  // loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // A carriage return anywhere in a line is dropped, not only at its end.
    if (line.find('\r') != std::string_view::npos) {
      // The line views this buffer until its fields are copied, so the buffer is declared outside
      // the block.
      cleaned.assign(line);
      cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '\r'), cleaned.end());
      line = cleaned;
    }
    const size_t firstComma = line.find(',');
    if (firstComma == std::string_view::npos) continue;
    const auto first = TryParseInt(line.substr(0, firstComma));
    if (!first || *first <= 0) continue;

    Row row;
    row.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1);
    size_t start = 0;
    while (true) {
      const size_t comma = line.find(',', start);
      // The tail is a field too: "1,a," gives "1", "a" and "".
      if (comma == std::string_view::npos) {
        row.emplace_back(line.substr(start));
        break;
      }
      row.emplace_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    m_data.push_back(std::move(row));
    m_lines.push_back(lineNumber);
  }
}

}  // namespace firelane
