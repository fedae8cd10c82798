/*
 * Runs one board without the game screen's states, items or results. Start shows the title, sets
 * the board up with this object as its parent and begins play at once. From then on the button
 * handlers call straight into the board, and LateUpdate reads the board back to refresh the labels
 * and the next button. A non-empty pose also starts a routine that acts on the board by itself.
 */
#include "screens/BoardDevDriver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "common/Const.h"
#include "game/BoardSound.h"
#include "game/GameBg.h"
#include "game/Tile.h"
#include "localization/ExLocalization.h"
#include "localization/LabelLocalize.h"
#include "platform/core/Node.h"
#include "platform/ui/UILabel.h"

namespace firelane {

void BoardDevDriver::Restart() {
  board->Init(map, channel, layout, this);
  if (bg) bg->Init(*channel);
  board->PlayGame();
}

void BoardDevDriver::Start() {
  ShowTitle();
  Restart();
  if (!pose.empty()) StartRoutine(CoPose());
}

void BoardDevDriver::ShowTitle() {
  if (!title || stageNum == 0) return;
  ExLocalization* loc = ExLocalization::Instance();
  // The pack's name is looked up first because it goes into the title as a parameter; without a
  // localizer the bare key is shown. The stage's index counts from 0, hence the + 1.
  const std::string key = Const::StringKey(channel->nameKey());
  SetParam(*title, loc ? loc->GetString(key) : key, GameValue::GetStageIdxInChannel(stageNum) + 1);
}

void BoardDevDriver::LateUpdate() {
  const int moves = static_cast<int>(board->inputTileMoveInfo().size());
  // starValue is a bit mask, so its set bits are counted: binary 101 gives 2 stars. The label is
  // rewritten only when a number changes, and the initial -1 values force the first write.
  const int stars = std::popcount(static_cast<uint32_t>(board->starValue()));
  if (progress && (moves != m_shownMoves || stars != m_shownStars)) {
    m_shownMoves = moves;
    m_shownStars = stars;
    SetParam(*progress, moves, stars);
  }
  if (prompt)
    if (const std::string key = PromptKey(); key != m_shownPrompt) {
      m_shownPrompt = key;
      SetKey(*prompt, key);
    }
  // The end of play is not enough: the truck must also have finished its drive.
  if (nextButton) nextButton->SetActive(!board->isPlaying() && board->IsEndToMoveBall());
}

void BoardDevDriver::OnClickedNext() {
  if (onNextStage && nextStageNum > 0) onNextStage(nextStageNum);
}

void BoardDevDriver::ShowFireTurnOff() {
  if (bg) bg->ShowFireTurnOff();
}

void BoardDevDriver::OnClickedUndo() {
  // Undo, hint and swap are all ignored while a swap is being chosen.
  if (board->isPlaying() && !board->isShowSwap()) board->Undo();
}

void BoardDevDriver::OnClickedHint() {
  if (board->isPlaying() && !board->isShowSwap()) board->ShowHint();
}

void BoardDevDriver::OnClickedSwap() {
  if (board->isPlaying() && !board->isShowSwap()) board->ShowSwap();
}

// The swap prompts are the game screen's own.
const char* BoardDevDriver::PromptKey() const {
  if (board->isPlaying()) {
    switch (board->swapState()) {
      case GameWaterPipe::SwapState::SelectA:
        return "309";
      case GameWaterPipe::SwapState::SelectB:
        return "310";
      default:
        return "532";
    }
  }
  return board->IsEndToMoveBall() ? "534" : "533";
}

engine::Routine BoardDevDriver::CoPose() {
  co_await engine::WaitSeconds{0.3f};
  if (pose == "hint") {
    board->ShowHint();
  } else if (pose == "swap") {
    // Takes the first tile in row order that is not part of a swap and that the rules accept as a
    // first choice, then stops with the second choice still open.
    for (auto& row : board->tiles())
      for (Tile* t : row)
        if (t->swapState() == Tile::SwapState::SwapNone && BoardRules::CanSwapFirst(board->state().At(t->posInMap()))) {
          board->ShowSwap();
          board->SelectSwapA(t->posInMap());
          co_return;
        }
  } else if (pose == "play" || pose == "solve") {
    // A solution of one slide gives "play" a count of 1. The loop also ends early once the board
    // stops playing, as it does when OnSolved ends the game.
    const size_t count = pose == "play" ? std::min<size_t>(2, solution.size()) : solution.size();
    for (size_t i = 0; i < count && board->isPlaying(); ++i) {
      board->MoveTile(solution[i].first, solution[i].second, GameValue::MoveTileDuration, false, false);
      BoardSound::PlaySfx(BoardSound::SoundType::TileMove);
      co_await engine::WaitSeconds{0.3f};
    }
  }
}

}  // namespace firelane
