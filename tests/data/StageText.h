#pragma once
// Builds stage layout text for tests: one line per row, answer and quiz the same unless given.
#include <string>
#include <vector>

#include "game/CSVStageTileInfo.h"

namespace testsupport {

struct StageCell {
  int x, y;
};

inline std::string StageText(const std::vector<std::vector<int>>& keys, const std::vector<StageCell>& stars) {
  std::string out;
  for (size_t y = 0; y < keys.size(); ++y) {
    firelane::CSVStageTileInfo row;
    row.setKey(static_cast<int>(y) + 1);
    row.setIdx(static_cast<int>(y));
    for (size_t x = 0; x < keys[y].size() && x < 8; ++x) row.colAnswer()[x] = row.colQuiz()[x] = keys[y][x];
    for (auto s : stars)
      if (s.y == static_cast<int>(y)) row.colAnswerStar()[static_cast<size_t>(s.x)] = row.colQuizStar()[static_cast<size_t>(s.x)] = true;
    out += row.ToRow() + "\n";
  }
  return out;
}

// A valid 4x4 stage for the test catalogue: start, two roads, end on the top row, three stars.
inline std::string ValidStage() {
  return StageText({{21, 2, 2, 31}, {1, 100, 100, 100}, {1, 100, 100, 100}, {100, 100, 100, 100}},
                   {{1, 0}, {2, 0}, {0, 1}});
}

inline const char* TestCatalogue() {
  return "key,name,type,in,out,hold,sprite,hint,rot,order\n"
         "100,Empty,100,,,0,tile{0:00}_empty,,0,1\n"
         "1,UD,1,Up,Down,0,tile{0:00}_road_ud,hint_ud,0,2\n"
         "2,LR,1,Left,Right,0,tile{0:00}_road_lr,hint_lr,0,3\n"
         "7,OneEnded,1,Left,,0,tile{0:00}_x,hint_x,0,4\n"
         "21,Start,2,Right,,1,tile{0:00}_start,hint_start,0,5\n"
         "31,End,3,Left,,1,tile{0:00}_end,hint_end,0,6\n";
}

}  // namespace testsupport
