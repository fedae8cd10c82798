// The board's items: the hint (the answer's road revealed tile by tile) and the swap.
#include "common/Debug.h"
#include "common/Format.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "platform/core/Node.h"

namespace firelane {

using Dir = GameValue::Direction;
using TileType = GameValue::TileType;
using engine::IntVec2;

// Calling it again during a reveal starts over from the first tile. Nothing starts while the
// board's node is inactive.
void GameWaterPipe::ShowHint() {
  StopHint();
  if (m_hints.empty() || !node()->activeInHierarchy()) return;
  m_hintRoutine = StartRoutine(CoShowHint());
}

// Can be called with no hint running, as Init does. It resets the same flag and handle that
// CoShowHint clears when it ends by itself.
void GameWaterPipe::StopHint() {
  if (m_hintRoutine) StopRoutine(m_hintRoutine);
  m_hintRoutine = {};
  if (m_goHint) m_goHint->SetActive(false);
  m_isShowHint = false;
}

// Hides all hint tiles, noting the answer's start on the way, then follows the answer road and
// shows one tile per step. At the end the collected cells play their effect together and are
// hidden again after ShowHintTime.
engine::Routine GameWaterPipe::CoShowHint() {
  m_isShowHint = true;
  if (m_goHint) m_goHint->SetActive(true);
  std::vector<IntVec2> shown;
  IntVec2 cur{0, 0};
  Dir dir = Dir::None;
  for (int y = 0; y < m_mapInfo.countY; ++y)
    for (int x = 0; x < m_mapInfo.countX; ++x) {
      Tile* h = m_hints[static_cast<size_t>(y)][static_cast<size_t>(x)];
      h->node()->SetActive(false);
      if (h->csvTileInfo() && h->csvTileInfo()->type() == TileType::Start) {
        cur = {x, y};
        dir = h->csvTileInfo()->inDirection();
        shown.push_back(cur);
      }
    }
  co_await engine::NextFrame{};

  auto hintAt = [this](IntVec2 p) -> Tile* {
    if (p.x < 0 || p.y < 0 || p.x >= m_mapInfo.countX || p.y >= m_mapInfo.countY) return nullptr;
    return m_hints[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)];
  };
  // Bounds the walk in case the answer goes round in a circle: a 3x3 board allows at most 10
  // passes.
  for (int step = 0; step <= m_mapInfo.countX * m_mapInfo.countY; ++step) {
    Tile* h = hintAt(cur);
    if (!h) break;
    h->node()->SetActive(true);
    h->StopHintEffect();
    // The end tile was already added to shown by the step before, so it only needs its own pause
    // before the closing effect.
    if (h->csvTileInfo() && h->csvTileInfo()->type() == TileType::End) {
      co_await engine::WaitSeconds{GameValue::ShowHintStepTime};
      break;
    }
    const IntVec2 next = cur + GameValue::Diff(dir);
    Tile* nh = hintAt(next);
    // The answer's road is checked when a layout is saved; a broken one ends the reveal early.
    if (!nh || dir == Dir::None) {
      Debug::LogError(Format("[GameWaterPipe] ShowHint broken answer road at ({0},{1})", cur.x, cur.y));
      break;
    }
    shown.push_back(next);
    // The tile is asked for its exit given the side the road enters by, which is the opposite of
    // the travel direction.
    dir = nh->GetToOutDirection(GameValue::Opposite(dir));
    cur = next;
    co_await engine::WaitSeconds{GameValue::ShowHintStepTime};
  }
  for (const IntVec2& p : shown) hintAt(p)->ShowHintEffect();
  co_await engine::WaitSeconds{GameValue::ShowHintTime};
  for (const IntVec2& p : shown) hintAt(p)->node()->SetActive(false);
  if (m_goHint) m_goHint->SetActive(false);
  m_isShowHint = false;
  m_hintRoutine = {};
}

void GameWaterPipe::ApplySwapOverlays() {
  for (auto& row : m_tiles)
    for (Tile* t : row) {
      if (!t || !t->csvTileInfo()) continue;
      const CSVTileInfo& info = *t->csvTileInfo();
      Tile::SwapState s = Tile::SwapState::SwapNone;
      if (m_swapState == SwapState::SelectA)
        s = BoardRules::CanSwapFirst(info) ? Tile::SwapState::SwapA_SelectEnable : Tile::SwapState::SwapA_SelectDisable;
      else if (m_swapState == SwapState::SelectB)
        s = t->posInMap() == m_swapSelectedPos ? Tile::SwapState::SwapB_SelectedA
            : BoardRules::CanSwapSecond(info)  ? Tile::SwapState::SwapB_SelectEnable
                                               : Tile::SwapState::SwapB_SelectDisable;
      t->SetSwapState(m_swapState != SwapState::None, s);
    }
}

void GameWaterPipe::ShowSwap() {
  m_swapState = SwapState::SelectA;
  m_swapSelectedPos = {-1, -1};
  ApplySwapOverlays();
}

// A wrong stage or a tile that may not be swapped is ignored, and the selection stays where it
// was.
void GameWaterPipe::SelectSwapA(IntVec2 pos) {
  const Tile* t = TileAt(pos);
  if (m_swapState != SwapState::SelectA || !t || !BoardRules::CanSwapFirst(*t->csvTileInfo())) return;
  m_swapSelectedPos = pos;
  m_swapState = SwapState::SelectB;
  ApplySwapOverlays();
}

void GameWaterPipe::SelectSwapB(IntVec2 pos) {
  const Tile* t = TileAt(pos);
  if (m_swapState != SwapState::SelectB || !t || pos == m_swapSelectedPos || !BoardRules::CanSwapSecond(*t->csvTileInfo()))
    return;
  // Back to None before the move, so isShowSwap() is already false while the tiles slide. The
  // selection ends here whether or not MoveTile accepts the pair.
  m_swapState = SwapState::None;
  // Passed as a swap and not as an undo, so the state is asked to record it like a player's move.
  MoveTile(m_swapSelectedPos, pos, SwapMoveTileTime, false, true);
  m_swapSelectedPos = {-1, -1};
  for (auto& row : m_tiles)
    for (Tile* t2 : row)
      if (t2) t2->SetSwapState(false, Tile::SwapState::SwapNone);
}

}  // namespace firelane
