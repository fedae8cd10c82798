/*
 * Turns board text into BoardState values for the level tests: ParseBoard splits the rows, and the
 * catalogue, read from TileInfo.csv on first use and then shared, supplies the tiles.
 */
#pragma once
// Boards in the tests' board text (BoardText.h) over the shipped tile catalogue.
#include <string>
#include <vector>

#include "BoardText.h"
#include "levels/StageFiles.h"
#include "rules/BoardRules.h"

namespace levelstest {

inline const firelane::TileCatalogue& Catalogue() {
  static const firelane::TileCatalogue cat =
      *firelane::StageFiles::ReadCatalogue(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/TileInfo.csv");
  return cat;
}

inline firelane::BoardState Board(const std::vector<std::string>& rows) {
  firelane::BoardState b(static_cast<int>(rows.size()));
  const testsupport::BoardRows cells = testsupport::ParseBoard(rows);
  // Stars are numbered from 1 in reading order, so the third starred tile gets 3; a tile without
  // one gets 0.
  uint8_t star = 0;
  for (int y = 0; y < static_cast<int>(cells.size()); ++y)
    for (int x = 0; x < static_cast<int>(cells[static_cast<size_t>(y)].size()); ++x) {
      const auto& c = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (auto t = Catalogue().Get(c.key)) b.Set({x, y}, firelane::BoardCell::Of(*t, c.star ? ++star : 0));
    }
  return b;
}

}  // namespace levelstest
