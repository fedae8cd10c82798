/*
 * Holds one puzzle in play. A move passes through the board rules, an accepted one replaces the
 * current position, and the road status is recomputed before the listener hears of it. Undo puts
 * back full copies of the position instead of reversing moves. The swap item runs in a fixed
 * order, ShowSwap, SelectSwapA, SelectSwapB, and its last step goes through Play like a slide.
 * Drag changes nothing; it proposes a move for the caller to play.
 */
#include "rules/BoardSession.h"

#include <cmath>

namespace firelane {

using engine::IntVec2;
using Dir = GameValue::Direction;

void BoardSession::Tell(Event::Kind kind, const Move& m) {
  if (onEvent) onEvent({kind, m});
}

// Must run after m_state changes and before Tell, so a handler that asks for status() gets the
// road of the new position.
void BoardSession::Changed() { m_status = BoardRules::Status(m_state); }

void BoardSession::Load(const BoardState& quiz, const BoardState& answer) {
  // Restart passes m_loaded and m_answer themselves, so these become self-assignments, which leave
  // the values as they are.
  m_state = m_loaded = quiz;
  m_answer = answer;
  m_history.clear();
  m_swapState = SwapState::None;
  m_swapSelectedPos = {-1, -1};
  Changed();
  Tell(Event::Kind::Loaded);
}

void BoardSession::Restart() { Load(m_loaded, m_answer); }

bool BoardSession::Play(const Move& m, bool record) {
  // Copied first because Apply changes m_state in place.
  const BoardState before = m_state;
  if (!BoardRules::Apply(m_state, m)) return false;
  // An unrecorded move gets no entry, so undoing an earlier recorded move drops its effect too:
  // the snapshot predates both.
  if (record) m_history.push_back({before, m});
  Changed();
  Tell(m.kind == Move::Kind::Slide  ? Event::Kind::Slid
       : m.kind == Move::Kind::Swap ? Event::Kind::Swapped
                                    : Event::Kind::Put,
       m);
  if (m_status.solved) Tell(Event::Kind::Solved, m);
  return true;
}

std::optional<Move> BoardSession::Undo() {
  if (m_history.empty()) return std::nullopt;
  const Entry last = m_history.back();
  m_history.pop_back();
  m_state = last.before;
  Changed();
  Tell(Event::Kind::Undone, last.move);
  return last.move;
}

std::vector<TileMoveInfo> BoardSession::moves() const {
  std::vector<TileMoveInfo> out;
  out.reserve(m_history.size());
  for (const Entry& e : m_history) out.emplace_back(e.move.from, e.move.to);
  return out;
}

void BoardSession::ShowSwap() {
  m_swapState = SwapState::SelectA;
  m_swapSelectedPos = {-1, -1};
}

bool BoardSession::SelectSwapA(IntVec2 pos) {
  if (m_swapState != SwapState::SelectA || !m_state.OnBoard(pos) || !BoardRules::CanSwapFirst(m_state.At(pos)))
    return false;
  m_swapSelectedPos = pos;
  m_swapState = SwapState::SelectB;
  return true;
}

bool BoardSession::SelectSwapB(IntVec2 pos) {
  if (m_swapState != SwapState::SelectB || !m_state.OnBoard(pos) || pos == m_swapSelectedPos ||
      !BoardRules::CanSwapSecond(m_state.At(pos)))
    return false;
  // The choice is copied out and cleared before Play, so a handler of the Swapped event already
  // sees no swap in progress.
  const IntVec2 first = m_swapSelectedPos;
  m_swapState = SwapState::None;
  m_swapSelectedPos = {-1, -1};
  Play(Move::Swap(first, pos));
  return true;
}

BoardSession::DragStep BoardSession::Drag(IntVec2 cell, float dx, float dy, float moveRange) const {
  DragStep step;
  // The longest axis wins; a tie goes across.
  float length = 0;
  // Each later test needs a strictly greater length, so (3, -3) stays Right while (-5, 8) goes
  // from Left to Up. A zero drag leaves None.
  Dir d = Dir::None;
  if (dx < 0) d = Dir::Left, length = std::fabs(dx);
  if (dx >= 0 && std::fabs(dx) > length) d = Dir::Right, length = std::fabs(dx);
  if (dy < 0 && std::fabs(dy) > length) d = Dir::Down, length = std::fabs(dy);
  if (dy >= 0 && std::fabs(dy) > length) d = Dir::Up, length = std::fabs(dy);
  if (d == Dir::None) return step;
  step.direction = d;
  step.length = length;
  step.move = Move::Slide(cell, cell + GameValue::Diff(d));
  const bool held = m_state.OnBoard(cell) && m_state.At(cell).isHold();
  // With a range of 40, 39 follows and 40 slides. A slide is proposed even for a held or blocked
  // tile; Play then refuses it.
  if (length < moveRange) step.follows = !held && m_state.IsEmpty(step.move.to);
  else step.slides = true;
  return step;
}

}  // namespace firelane
