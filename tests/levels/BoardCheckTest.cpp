/*
 * Feeds pairs of boards, an answer and a quiz, to BoardCheck::Check and compares the first problem
 * reported with the expected message, or expects none. The cases vary a valid pair by one row or
 * by a whole board. An unexpected pass is turned into text, so it fails as a readable mismatch.
 */
#include "levels/BoardCheck.h"

#include <gtest/gtest.h>

#include "LevelsFixture.h"

using namespace firelane;
using levelstest::Board;

namespace {

// The road runs along the top row and down column 3 into the end at (3, 2), with the required
// three stars on it.
const std::vector<std::string> Answer{
    "S> lr* lr* dl",
    ".. .. .. ud*",
    ".. .. .. E^",
    ".. .. .. ..",
};
// The same pieces, but `ud*` is at (2, 1) instead of (3, 1), which breaks the road.
const std::vector<std::string> Quiz{
    "S> lr* lr* dl",
    ".. .. ud* ..",
    ".. .. .. E^",
    ".. .. .. ..",
};

struct Case {
  const char* what;
  std::vector<std::string> answer, quiz;
  const char* message;  // nullptr: passes
};

// A star added to the start makes four, yet its place is reported and not the count, which pins
// the order.
TEST(BoardCheck, FirstProblemInTheEditorsOrder) {
  auto with = [](std::vector<std::string> rows, int y, const char* row) {
    rows[static_cast<size_t>(y)] = row;
    return rows;
  };
  const std::vector<Case> cases{
      {"valid", Answer, Quiz, nullptr},
      {"star on the start tile, before any count", with(Answer, 0, "S>* lr* lr* dl"), Quiz,
       "[Answer] 별은 로드타일 위에 있어야합니다. Pos:(0,0)"},
      {"star on an empty cell", with(Answer, 3, ".. .. ..* .."), Quiz,
       "[Answer] 별은 로드타일 위에 있어야합니다. Pos:(2,3)"},
      {"two starts", with(Answer, 3, ".. S> .. .."), Quiz, "[Answer] 시작 타일은 1개이어야 합니다(2/1)"},
      {"no end", with(Answer, 2, ".. .. .. .."), Quiz, "[Answer] 종료 타일은 1개이어야 합니다(0/1)"},
      {"answer with two stars", with(Answer, 0, "S> lr lr* dl"), Quiz, "[Answer] 별 타일은 3개이어야 합니다(2/3)"},
      {"quiz with two stars", Answer, with(Quiz, 0, "S> lr lr* dl"), "[Quiz] 별 타일은 3개이어야 합니다(2/3)"},
      {"quiz star off the road", Answer, with(Quiz, 2, ".. .. ..* E^"),
       "[Quiz] 별은 로드타일 위에 있어야합니다. Pos:(2,2)"},
      {"quiz without a start", Answer, with(Quiz, 0, ".. lr* lr* dl"), "[Quiz] 시작 타일은 1개이어야 합니다(0/1)"},
      {"answer road broken", Quiz, Quiz, "[Answer] 길이 이어지지 않습니다."},
      {"quiz already solved", Answer, Answer, "[Quiz] 길이 이어지면 안됩니다."},
      {"quiz lacks a road piece", Answer, with(Quiz, 0, "S> lr* lr* .."), "[Quiz] 정답에 있는 타일이 없습니다."},
      {"quiz may hold extra pieces", Answer, with(Quiz, 3, "ul dr .. .."), nullptr},
  };
  for (auto& c : cases) {
    auto problem = BoardCheck::Check(Board(c.answer), Board(c.quiz));
    if (c.message) {
      EXPECT_EQ(problem.value_or("(passes)"), c.message) << c.what;
    } else {
      EXPECT_FALSE(problem) << c.what << ": " << *problem;
    }
  }
}

}  // namespace
