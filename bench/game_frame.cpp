// One frame of the whole game scene while the truck drives on an 8x8 stage: the stage manager,
// the game screen's state machine and controls, the board with every effect, the popup
// manager, the fader and the banner backdrop. The draw list is built; nothing is rasterised.
#include <benchmark/benchmark.h>

#include "data/CSVManager.h"
#include "rules/BoardState.h"
#include "levels/StageSolver.h"
#include "game/Ball.h"
#include "game/GameWaterPipe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIDrawer.h"
#include "scenes/GameScene.h"
#include "screens/GameStage.h"
#include "screens/LobbyStage.h"
#include "screens/StageManager.h"

namespace {

using namespace firelane;

void BM_GameFrameWhileDriving(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Screen::SetSize(1080, 1920);
  engine::MemorySettingsStore store;
  engine::SettingsStore::SetCurrent(&store);
  constexpr int Stage = 824;

  engine::Engine eng;
  BuildGameScene(eng.scene());
  for (int i = 0; i < 150; ++i) eng.Step(1.f / 60.f);  // start-up and the logo
  StageManager* manager = StageManager::Inst();
  GameStage* game = manager->gameStage();
  manager->lobbyStage()->SetLastStageNum(Stage);
  game->InitStage(Stage);
  manager->ChangeStage(StageManager::Stage::Game);
  for (int i = 0; i < 130 && game->state() != GameStage::State::Play; ++i) eng.Step(1.f / 60.f);
  GameWaterPipe* board = game->gameWaterPipe();
  CSVManager& tables = CSVManager::Inst();
  BoardState answer, quiz;
  std::string error;
  if (!board || !ReadStageBoards(*tables.GetStageTileInfo(Stage), [&](int k) { return tables.GetTileInfo(k); },
                                 answer, quiz, error)) {
    state.SkipWithError("the stage did not load");
    return;
  }
  for (const auto& [from, to] : StageSolver::Solve(quiz).threeStarSlides) board->MoveTile(from, to, 0, false, false);
  for (int i = 0; i < 3 && game->state() == GameStage::State::Play; ++i) eng.Step(1.f / 60.f);
  if (game->state() != GameStage::State::WaitAutoMove) {
    state.SkipWithError("the road did not complete");
    return;
  }
  // A truck that never arrives, so every measured frame is a driving frame.
  board->ball()->MoveTime = 1e6f;
  for (int i = 0; i < 30; ++i) eng.Step(1.f / 60.f);

  engine::DrawList list;
  for (auto _ : state) {
    eng.Step(1.f / 60.f);
    list.Clear();
    engine::UIDrawer::Build(eng.scene(), list);
    benchmark::DoNotOptimize(list);
  }
  state.counters["vertices"] = static_cast<double>(list.vertices().size());
  state.counters["driving"] = game->state() == GameStage::State::WaitAutoMove && board->ball()->isMoving() ? 1 : 0;
  engine::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GameFrameWhileDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
