// The board's items: the hint (the answer's road revealed tile by tile) and the swap.
#include "common/Debug.h"
#include "common/Format.h"
#include "game/GameWaterPipe.h"
#include "game/Tile.h"
#include "platform/core/Node.h"

namespace firelane {

using engine::IntVec2;

// StopHint runs before the checks, so a second request ends the running reveal and the new one
// starts from the first cell. Without hint tiles, or with the board's node inactive, nothing is
// started.
void GameWaterPipe::ShowHint() {
  StopHint();
  if (m_hints.empty() || !node()->activeInHierarchy()) return;
  m_hintRoutine = StartRoutine(CoShowHint());
}

// May be called when no reveal runs: the empty handle is skipped and the flags are simply cleared
// again.
void GameWaterPipe::StopHint() {
  if (m_hintRoutine) StopRoutine(m_hintRoutine);
  m_hintRoutine = {};
  if (m_goHint) m_goHint->SetActive(false);
  m_isShowHint = false;
}

engine::Routine GameWaterPipe::CoShowHint() {
  m_isShowHint = true;
  if (m_goHint) m_goHint->SetActive(true);
  // StopHint leaves the hint tiles themselves alone, so those of an interrupted reveal are hidden
  // here before the new one begins.
  for (auto& row : m_hints)
    for (Tile* h : row) h->node()->SetActive(false);
  // Taken once before the first wait, so the whole reveal follows one road.
  const RoadStatus road = m_session->HintRoad();
  co_await engine::NextFrame{};

  auto hintAt = [this](IntVec2 p) { return m_hints[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)]; };
  std::vector<IntVec2> shown;
  for (int i = 0; i < road.length; ++i) {
    Tile* h = hintAt(road.Cell(i));
    h->node()->SetActive(true);
    h->StopHintEffect();
    shown.push_back(road.Cell(i));
    // The answer's road is checked when a layout is saved; a broken one ends the reveal early.
    if (i + 1 == road.length && !road.solved) break;
    co_await engine::WaitSeconds{GameValue::ShowHintStepTime};
  }
  // With a road of length 0 the loop shows nothing and the log reports (0,0).
  if (!road.solved) {
    const IntVec2 at = road.length > 0 ? road.Cell(road.length - 1) : IntVec2{0, 0};
    Debug::LogError(Format("[GameWaterPipe] ShowHint broken answer road at ({0},{1})", at.x, at.y));
  }
  // The effect starts on all the revealed tiles together, only after the last one has appeared.
  for (const IntVec2& p : shown) hintAt(p)->ShowHintEffect();
  co_await engine::WaitSeconds{GameValue::ShowHintTime};
  for (const IntVec2& p : shown) hintAt(p)->node()->SetActive(false);
  if (m_goHint) m_goHint->SetActive(false);
  m_isShowHint = false;
  // Dropped at the end so that a later StopHint does not try to stop a finished routine.
  m_hintRoutine = {};
}

void GameWaterPipe::ApplySwapOverlays() {
  const SwapState swap = swapState();
  for (auto& row : m_tiles)
    for (Tile* t : row) {
      // The position is checked before At is asked for its cell.
      if (!t || !state().OnBoard(t->posInMap())) continue;
      const BoardCell& cell = state().At(t->posInMap());
      Tile::SwapState s = Tile::SwapState::SwapNone;
      if (swap == SwapState::SelectA)
        s = BoardRules::CanSwapFirst(cell) ? Tile::SwapState::SwapA_SelectEnable : Tile::SwapState::SwapA_SelectDisable;
      else if (swap == SwapState::SelectB)
        s = t->posInMap() == swapSelectedPos()     ? Tile::SwapState::SwapB_SelectedA
            : BoardRules::CanSwapSecond(cell) ? Tile::SwapState::SwapB_SelectEnable
                                              : Tile::SwapState::SwapB_SelectDisable;
      // The flag is set on disabled tiles too, which makes Tile::Press ignore drags during the
      // whole swap.
      t->SetSwapState(swap != SwapState::None, s);
    }
}

void GameWaterPipe::ShowSwap() {
  m_session->ShowSwap();
  ApplySwapOverlays();
}

void GameWaterPipe::SelectSwapA(IntVec2 pos) {
  if (m_session->SelectSwapA(pos)) ApplySwapOverlays();
}

// The longer duration holds only around the session call and is put back before the result is
// looked at, so a refused choice cannot slow later slides.
void GameWaterPipe::SelectSwapB(IntVec2 pos) {
  m_slideDuration = SwapMoveTileTime;
  const bool swapped = m_session->SelectSwapB(pos);
  m_slideDuration = GameValue::MoveTileDuration;
  // After a refusal the overlays stay up and the player can choose again.
  if (!swapped) return;
  for (auto& row : m_tiles)
    for (Tile* t : row)
      if (t) t->SetSwapState(false, Tile::SwapState::SwapNone);
}

}  // namespace firelane
