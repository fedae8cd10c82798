/*
 * Finds the first reason a stage cannot be saved. Each board is counted on its own, answer before
 * quiz, and only then are the roads judged and the tiles compared.
 */
#include "levels/BoardCheck.h"

#include "common/Format.h"

namespace firelane::BoardCheck {
namespace {

using TileType = GameValue::TileType;

std::optional<std::string> CheckCounts(const BoardState& b, const char* side) {
  int starts = 0, ends = 0, stars = 0;
  for (int y = 0; y < b.size(); ++y)
    for (int x = 0; x < b.size(); ++x) {
      const BoardCell& c = b.At({x, y});
      // A cell that does not exist counts as None, so a star on it is refused like one on a start
      // or end tile.
      const TileType type = c.exists() ? c.type() : TileType::None;
      if (type == TileType::Start) ++starts;
      if (type == TileType::End) ++ends;
      if (c.isStar()) {
        if (type != TileType::Road) return Format("[{0}] 별은 로드타일 위에 있어야합니다. Pos:({1},{2})", side, x, y);
        ++stars;
      }
    }
  // {1} is the count found and {2} the count wanted, so two starts read (2/1).
  if (starts != 1) return Format("[{0}] 시작 타일은 {2}개이어야 합니다({1}/{2})", side, starts, 1);
  if (ends != 1) return Format("[{0}] 종료 타일은 {2}개이어야 합니다({1}/{2})", side, ends, 1);
  if (stars != GameValue::StarCount)
    return Format("[{0}] 별 타일은 {2}개이어야 합니다({1}/{2})", side, stars, GameValue::StarCount);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Check(const BoardState& answer, const BoardState& quiz) {
  if (auto m = CheckCounts(answer, "Answer")) return m;
  if (auto m = CheckCounts(quiz, "Quiz")) return m;
  if (!BoardRules::Status(answer).solved) return std::string("[Answer] 길이 이어지지 않습니다.");
  if (BoardRules::Status(quiz).solved) return std::string("[Quiz] 길이 이어지면 안됩니다.");
  const auto quizKeys = quiz.GetTileKeys();
  // Counts matter, not just kinds: a key the answer holds twice and the quiz once is refused,
  // while spare quiz tiles pass.
  for (auto& [key, count] : answer.GetTileKeys()) {
    if (key == CSVTileInfo::TileEmptyKey) continue;
    auto it = quizKeys.find(key);
    if (it == quizKeys.end() || it->second < count) return std::string("[Quiz] 정답에 있는 타일이 없습니다.");
  }
  return std::nullopt;
}

}  // namespace firelane::BoardCheck
