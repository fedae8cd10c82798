/*
 * Compares the live game scene with what earlier checks recorded and describes the first broken
 * rule. Popups are checked first, then the board, then progress, and a failure ends the call
 * before the later records are updated. Board rules need a snapshot taken in the Ready state,
 * while progress rules compare with the values of the last passing check. Objects that do not
 * exist yet mean there is nothing to check, not a failure.
 */
#include "app/GameInvariants.h"

#include <algorithm>

#include "common/Format.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "platform/core/Node.h"
#include "platform/storage/SettingsStore.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "progress/UserData.h"
#include "screens/GameStage.h"
#include "screens/StageManager.h"

namespace firelane {

std::optional<std::string> GameInvariants::Check() {
  // A game started again after a quit has not read its progress until its start-up has run.
  const StageManager* manager = StageManager::Inst();
  if (!manager || manager->stage() == StageManager::Stage::Invalid) return std::nullopt;
  ++m_checks;
  if (auto broken = CheckPopups()) return broken;
  if (auto broken = CheckBoard()) return broken;
  return CheckProgress();
}

// Two sources must agree: the popup node's own active flag and the manager's open list. After the
// duplicate test n is 0 or 1, so a shown popup with n 0 and a hidden one with n 1 both count as
// half-open.
std::optional<std::string> GameInvariants::CheckPopups() const {
  const PopupManager* popups = PopupManager::Inst();
  if (!popups) return std::nullopt;
  const auto& open = popups->currentPopupList();
  for (const Popup* p : popups->popupList()) {
    const auto n = std::count(open.begin(), open.end(), p);
    if (n > 1) return Format("popup {0} is open twice", static_cast<int>(p->popupType()));
    const bool shown = p->node()->activeSelf();
    if (shown != (n == 1))
      return Format("popup {0} is half-open: {1}, {2} the open list", p->node()->name(), shown ? "shown" : "hidden",
                    n == 1 ? "in" : "not in");
  }
  return std::nullopt;
}

std::optional<std::string> GameInvariants::CheckBoard() {
  // Check has already returned when there is no stage manager, so the instance is used here
  // without a test.
  const GameStage* game = StageManager::Inst()->gameStage();
  if (!game || !game->node()->activeInHierarchy()) return std::nullopt;
  const GameWaterPipe* board = game->gameWaterPipe();
  if (!board || !board->isLoadMap()) return std::nullopt;
  // A stage starts (or starts over) with its ready animation: what it holds then is the rule.
  if (game->state() == GameStage::State::Ready && game->stateTime() != m_readyTime) {
    m_readyTime = game->stateTime();
    m_board = board;
    m_stageNum = game->stageNum();
    m_tileKeys = board->GetTileKeys();
    m_stars.clear();
    for (const auto& row : board->tiles())
      for (const Tile* t : row) m_stars[t] = t->starIcon();
    ++m_stagesSeen;
    return std::nullopt;
  }
  if (board != m_board || game->stageNum() != m_stageNum) return std::nullopt;  // not seen from its start
  ++m_boardChecks;
  if (board->GetTileKeys() != m_tileKeys) return Format("stage {0}: the board's tiles changed", m_stageNum);
  for (const auto& row : board->tiles())
    for (const Tile* t : row) {
      auto it = m_stars.find(t);
      if (it == m_stars.end()) return Format("stage {0}: a tile appeared", m_stageNum);
      // A fireman leaves his tile only in the truck, which records him in the star value.
      const bool pickedUp = it->second > 0 && t->starIcon() == 0 && GameValue::IsStar(board->starValue(), it->second - 1);
      // Tiles number firemen from 1 and the star value from 0: fireman 2 counts as picked up when
      // his tile now shows 0 and IsStar holds for index 1. A tile that began with 0 and gains a
      // fireman fails as well, since nothing can have been picked up from it.
      if (it->second != t->starIcon() && !pickedUp)
        return Format("stage {0}: fireman {1} left his tile at ({2},{3})", m_stageNum, it->second, t->posInMap().x,
                      t->posInMap().y);
    }
  return std::nullopt;
}

// The records begin at 0 and equal values pass. After stage 105 has been seen, 105 or 106 is
// accepted and 104 is reported. Stage and stars are both tested before either record moves.
std::optional<std::string> GameInvariants::CheckProgress() {
  const UserData* user = UserData::Inst();
  if (!user) return std::nullopt;
  if (user->stageNum() < m_bestStage) return Format("progress dropped from {0} to {1}", m_bestStage, user->stageNum());
  if (user->GetStarCountAll() < m_bestStars)
    return Format("stars dropped from {0} to {1}", m_bestStars, user->GetStarCountAll());
  m_bestStage = user->stageNum();
  m_bestStars = user->GetStarCountAll();
  if (const engine::SettingsStore* store = engine::SettingsStore::current()) {
    // The stored number is compared with its own earlier value, not with the stage in memory, so a
    // save that lags behind is no breach. A missing key reads as 0, so losing the key after
    // progress was saved is reported as a drop.
    const int saved = store->GetInt("StageNum", 0);
    if (saved < m_bestSavedStage) return Format("saved progress dropped from {0} to {1}", m_bestSavedStage, saved);
    m_bestSavedStage = saved;
  }
  return std::nullopt;
}

}  // namespace firelane
