#pragma once
// The catalogue entries level generation builds from, found by what they do rather than by key.
#include <memory>
#include <vector>

#include "rules/BoardState.h"

namespace firelane {

class TileCatalogue {
 public:
  using Direction = GameValue::Direction;

  explicit TileCatalogue(std::vector<std::shared_ptr<const CSVTileInfo>> entries);

  // The first entry of the type joining sides a and b in either order (b None for start and
  // end tiles), hold or free as asked; null when the catalogue has none.
  std::shared_ptr<const CSVTileInfo> Find(GameValue::TileType type, Direction a, Direction b, bool hold) const;
  std::shared_ptr<const CSVTileInfo> Empty() const { return m_empty; }
  // Lookup by key, for reading stage files.
  std::shared_ptr<const CSVTileInfo> Get(int key) const;
  BoardState::TileLookup lookup() const {
    return [this](int key) { return Get(key); };
  }

 private:
  std::vector<std::shared_ptr<const CSVTileInfo>> m_entries;
  std::shared_ptr<const CSVTileInfo> m_empty;
};

}  // namespace firelane
