/*
 * Keeps the tile entries in the order given and scans them from the front for each lookup, so the
 * first match wins, while the empty tile is chosen once at construction.
 */
#include "levels/TileCatalogue.h"

namespace firelane {

TileCatalogue::TileCatalogue(std::vector<std::shared_ptr<const CSVTileInfo>> entries) : m_entries(std::move(entries)) {
  for (auto& e : m_entries)
    if (e && !m_empty && e->type() == GameValue::TileType::Empty) m_empty = e;
  // An Empty entry under TileEmptyKey replaces the first one found; with neither, m_empty stays
  // null.
  if (auto keyed = Get(CSVTileInfo::TileEmptyKey); keyed && keyed->type() == GameValue::TileType::Empty) m_empty = keyed;
}

std::shared_ptr<const CSVTileInfo> TileCatalogue::Find(GameValue::TileType type, Direction a, Direction b,
                                                       bool hold) const {
  for (auto& e : m_entries) {
    if (!e || e->type() != type || e->isHold() != hold) continue;
    const Direction in = e->inDirection(), out = e->outDirection();
    if ((in == a && out == b) || (in == b && out == a)) return e;
  }
  return nullptr;
}

std::shared_ptr<const CSVTileInfo> TileCatalogue::Get(int key) const {
  for (auto& e : m_entries)
    if (e && e->key() == key) return e;
  return nullptr;
}

}  // namespace firelane
