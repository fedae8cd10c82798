#pragma once
// One board in play, without the engine: the quiz and the answer of a stage, the history of
// states (undo, restart), the items (the hint's road, the swap's choices) and the step from a
// press and a drag to a move. What happens is told as events, which the board component plays.
#include <functional>
#include <optional>
#include <vector>

#include "rules/BoardRules.h"
#include "rules/TileMoveInfo.h"

namespace firelane {

class BoardSession {
 public:
  enum class SwapState { None = 0, SelectA = 1, SelectB = 2, Max = 3 };
  struct Event {
    enum class Kind { Loaded, Slid, Swapped, Put, Undone, Solved };
    Kind kind = Kind::Loaded;
    Move move;  // Undone: the move taken back
  };
  // What a press dragged by (dx, dy) asks for: the dominant direction, how far, and whether the
  // tile follows the finger (short of a slide, towards an empty cell) or asks for the slide.
  struct DragStep {
    GameValue::Direction direction = GameValue::Direction::None;
    float length = 0;
    bool follows = false;
    bool slides = false;
    Move move;
  };

  // Told of every event; the board component that shows this session sets it.
  std::function<void(const Event&)> onEvent;

  // A new stage (or board): the history is cleared and the position becomes the restart point.
  void Load(const BoardState& quiz, const BoardState& answer = {});
  // Back to the position loaded last, the history and a swap in progress cleared.
  void Restart();
  const BoardState& state() const { return m_state; }
  const BoardState& answer() const { return m_answer; }
  // The road of the current position, kept with every change.
  const RoadStatus& status() const { return m_status; }
  bool solved() const { return m_status.solved; }

  // Applies the move and, when `record`, keeps it for undo; then Slid, Swapped or Put, and Solved
  // when the road is complete afterwards. False, and nothing happens, when the rules refuse it.
  bool Play(const Move& m, bool record = true);
  // Takes back the last recorded move (Undone); nothing when there is none.
  std::optional<Move> Undo();
  // The recorded moves, oldest first.
  std::vector<TileMoveInfo> moves() const;
  bool canUndo() const { return !m_history.empty(); }

  // Play is open: the player may move and use items.
  bool isPlaying() const { return m_isPlaying; }
  void SetPlaying(bool playing) { m_isPlaying = playing; }

  // The hint: the answer's road.
  RoadStatus HintRoad() const { return BoardRules::Status(m_answer); }
  // The swap: choose a free tile, then any cell that is not held; the second choice exchanges them.
  SwapState swapState() const { return m_swapState; }
  engine::IntVec2 swapSelectedPos() const { return m_swapSelectedPos; }
  void ShowSwap();
  bool SelectSwapA(engine::IntVec2 pos);
  bool SelectSwapB(engine::IntVec2 pos);

  // The step for the tile at `cell`; a held tile never follows the finger, and its slide is refused.
  DragStep Drag(engine::IntVec2 cell, float dx, float dy, float moveRange) const;

 private:
  struct Entry {
    BoardState before;
    Move move;
  };
  void Tell(Event::Kind kind, const Move& m = {});
  void Changed();

  BoardState m_state, m_answer, m_loaded;
  RoadStatus m_status;
  std::vector<Entry> m_history;
  bool m_isPlaying = false;
  SwapState m_swapState = SwapState::None;
  engine::IntVec2 m_swapSelectedPos{-1, -1};
};

}  // namespace firelane
