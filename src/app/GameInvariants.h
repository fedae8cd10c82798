#pragma once
// What must hold in the game scene after any input, checked by monkey runs after every event:
// the board keeps the tiles of its stage, every fireman stays on the tile he started on until
// the truck picks him up, the saved progress never drops, and every popup is either open or
// hidden, never half of it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace firelane {

class Tile;

class GameInvariants {
 public:
  // The first rule the scene breaks now, or nothing; nothing too when the scene is not the game.
  std::optional<std::string> Check();
  int64_t checks() const { return m_checks; }
  int64_t boardChecks() const { return m_boardChecks; }
  int stagesSeen() const { return m_stagesSeen; }

 private:
  std::optional<std::string> CheckPopups() const;
  std::optional<std::string> CheckBoard();
  std::optional<std::string> CheckProgress();

  int64_t m_checks = 0, m_boardChecks = 0;
  int m_stagesSeen = 0;
  // The stage being played, as it was when its ready animation began.
  const void* m_board = nullptr;
  int m_stageNum = 0;
  float m_readyTime = -1;
  std::map<int, int> m_tileKeys;
  std::map<const Tile*, int> m_stars;
  int m_bestStage = 0, m_bestStars = 0, m_bestSavedStage = 0;
};

}  // namespace firelane
