/*
 * Fills a catalogue entry from one row, parsing the number columns first so that a refused row
 * changes no member.
 */
#include "rules/CSVTileInfo.h"

#include "rules/CSVRecordReader.h"

namespace firelane {

bool CSVTileInfo::Load(const std::vector<std::string>& row, std::string& error) {
  CSVRecordReader r(row, ColumnCount);
  const int32_t key = r.Int(0), type = r.Int(2), hold = r.Int(5), hintRotation = r.Int(8), order = r.Int(9);
  if (!r.Finish(error)) return false;
  m_key = key;
  m_name = r.Text(1);
  m_type = type;
  // An unknown direction name is stored as None (-1) and does not fail the row.
  m_inDirection = static_cast<int32_t>(GameValue::GetDirection(r.Text(3)));
  m_outDirection = static_cast<int32_t>(GameValue::GetDirection(r.Text(4)));
  m_isHold = hold == 1;
  m_spriteName = r.Text(6);
  m_hintSpriteName = r.Text(7);
  m_hintRotation = hintRotation;
  m_mapToolOrder = order;
  return true;
}

}  // namespace firelane
