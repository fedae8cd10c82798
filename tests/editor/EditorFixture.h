#pragma once
// Boards written as rows of catalogue keys, a '*' after a key marking a star, over the shipped
// tile catalogue.
#include <sstream>
#include <string>
#include <vector>

#include "editor/StageFiles.h"

namespace editortest {

inline const firelane::TileCatalogue& Catalogue() {
  static const firelane::TileCatalogue cat =
      *firelane::StageFiles::ReadCatalogue(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/TileInfo.csv");
  return cat;
}

// Keys: 1 ud, 2 lr, 3 ul, 4 ur, 5 dl, 6 dr (11..16 hold), 21..24 start and 31..34 end facing
// up, down, left, right, 100 empty.
inline firelane::EditorBoard Board(const std::vector<std::string>& rows) {
  firelane::EditorBoard b(static_cast<int>(rows.size()), nullptr);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    std::istringstream in(rows[static_cast<size_t>(y)]);
    std::string cell;
    for (int x = 0; in >> cell; ++x) {
      const bool star = cell.back() == '*';
      if (star) cell.pop_back();
      b.At({x, y}) = {Catalogue().Get(std::stoi(cell)), star};
    }
  }
  return b;
}

}  // namespace editortest
