#pragma once
// Stage layout text for the table tests: boards in the tests' board text (BoardText.h), one
// line per row, answer and quiz the same.
#include <string>
#include <vector>

#include "BoardText.h"
#include "rules/CSVStageTileInfo.h"

namespace testsupport {

inline std::string StageText(const std::vector<std::string>& rows) {
  std::string out;
  const BoardRows cells = ParseBoard(rows);
  for (size_t y = 0; y < cells.size(); ++y) {
    firelane::CSVStageTileInfo row;
    row.setKey(static_cast<int>(y) + 1);
    row.setIdx(static_cast<int>(y));
    for (size_t x = 0; x < cells[y].size() && x < 8; ++x) {
      row.colAnswer()[x] = row.colQuiz()[x] = cells[y][x].key;
      row.colAnswerStar()[x] = row.colQuizStar()[x] = cells[y][x].star;
    }
    out += row.ToRow() + "\n";
  }
  return out;
}

// A valid 4x4 stage for the test catalogue: start, two roads, end on the top row, three stars.
inline std::string ValidStage() { return StageText({"S> lr* lr* E<", "ud* .. .. ..", "ud .. .. ..", ".. .. .. .."}); }

// Keys as shipped for the tiles it has (start 24 leaves right, end 33 is reached from the left),
// and a one-ended road 7 the shipped catalogue lacks.
inline const char* TestCatalogue() {
  return "key,name,type,in,out,hold,sprite,hint,rot,order\n"
         "100,Empty,100,,,0,tile{0:00}_empty,,0,1\n"
         "1,UD,1,Up,Down,0,tile{0:00}_road_ud,hint_ud,0,2\n"
         "2,LR,1,Left,Right,0,tile{0:00}_road_lr,hint_lr,0,3\n"
         "7,OneEnded,1,Left,,0,tile{0:00}_x,hint_x,0,4\n"
         "24,Start,2,Right,,1,tile{0:00}_start,hint_start,0,5\n"
         "33,End,3,Left,,1,tile{0:00}_end,hint_end,0,6\n";
}

}  // namespace testsupport
