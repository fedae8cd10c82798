#pragma once
// The rules tests' fixtures: a catalogue with the shipped keys, stage layouts written in the
// tests' board text (BoardText.h), and the rules' view of a text grid. Engine-free.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoardText.h"
#include "rules/BoardRules.h"
#include "rules/BoardState.h"
#include "rules/CSVStageTileInfo.h"
#include "rules/CSVTileInfo.h"
#include "rules/GameValue.h"
#include "rules/MapInfo.h"

namespace boardtest {

using namespace firelane;
using Dir = GameValue::Direction;
using engine::IntVec2;

// Keys as shipped: 1..6 free ud lr ul ur dl dr, 11..16 the same held, 21..24 start facing
// Up Down Left Right, 31..34 end facing the same, 100 empty.
class Catalogue {
 public:
  Catalogue() {
    const char* shapes[6] = {"ud", "lr", "ul", "ur", "dl", "dr"};
    const char* sides[6][2] = {{"Up", "Down"}, {"Left", "Right"}, {"Up", "Left"},
                               {"Up", "Right"}, {"Down", "Left"}, {"Down", "Right"}};
    for (int i = 0; i < 6; ++i)
      for (int hold = 0; hold < 2; ++hold)
        Add({std::to_string(1 + i + 10 * hold), shapes[i], "1", sides[i][0], sides[i][1], hold ? "1" : "0",
             std::string("tile{0:00}_") + (hold ? "hold_" : "road_") + shapes[i], std::string("hint_") + shapes[i],
             "0", std::to_string(i + 10 * hold)});
    const char* dirs[4] = {"Up", "Down", "Left", "Right"};
    for (int d = 0; d < 4; ++d) {
      Add({std::to_string(21 + d), "start", "2", dirs[d], "", "1", "tile{0:00}_start", "hint_start", "0", "30"});
      Add({std::to_string(31 + d), "end", "3", dirs[d], "", "1", "tile{0:00}_end", "hint_end", "0", "40"});
    }
    Add({"100", "empty", "100", "", "", "0", "tile{0:00}_empty", "", "0", "50"});
  }
  std::shared_ptr<const CSVTileInfo> Get(int key) const {
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : it->second;
  }
 private:
  void Add(const std::vector<std::string>& row) {
    auto t = std::make_shared<CSVTileInfo>();
    std::string error;
    t->Load(row, error);
    m_byKey[t->key()] = t;
  }
  std::map<int, std::shared_ptr<const CSVTileInfo>> m_byKey;
};

// A layout from quiz rows and answer rows (the quiz when none are given).
inline std::shared_ptr<StageLayout> Layout(const std::vector<std::string>& quiz,
                                           const std::vector<std::string>& answer = {}) {
  auto q = testsupport::ParseBoard(quiz), a = testsupport::ParseBoard(answer.empty() ? quiz : answer);
  auto layout = std::make_shared<StageLayout>(q.size());
  for (size_t y = 0; y < q.size(); ++y) {
    auto& row = (*layout)[y];
    row.setKey(static_cast<int>(y) + 1);
    row.setIdx(static_cast<int>(y));
    for (size_t x = 0; x < q[y].size(); ++x) {
      row.colQuiz()[x] = q[y][x].key;
      row.colQuizStar()[x] = q[y][x].star;
      row.colAnswer()[x] = a[y][x].key;
      row.colAnswerStar()[x] = a[y][x].star;
    }
  }
  return layout;
}

inline const MapInfo& MapOf(size_t rows) {
  return GameValue::MapInfos[static_cast<size_t>(GameValue::GetMapType(static_cast<int>(rows), static_cast<int>(rows)))];
}

// A board state of text rows over the catalogue, its stars numbered in reading order; a token
// the catalogue lacks leaves its cell without a tile.
inline BoardState StateOf(const std::vector<std::string>& rows, const Catalogue& cat = Catalogue()) {
  const auto cells = testsupport::ParseBoard(rows);
  BoardState s(static_cast<int>(cells.size()));
  uint8_t star = 0;
  for (int y = 0; y < s.size(); ++y)
    for (int x = 0; x < s.size(); ++x) {
      const auto& c = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (auto t = cat.Get(c.key)) s.Set({x, y}, BoardCell::Of(*t, c.star ? ++star : 0));
    }
  return s;
}

}  // namespace boardtest
