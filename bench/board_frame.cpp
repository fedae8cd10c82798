// One frame of an 8x8 board while the truck drives, with every board effect running: the
// burning end tile's smoke, the truck's trail, the firemen's motions, the hint highlight,
// star bursts and the background smoke. The frame's draw list is built; nothing is rasterised.
#include <benchmark/benchmark.h>

#include "data/CSVManager.h"
#include "levels/StageGenerator.h"
#include "game/Ball.h"
#include "game/GameBg.h"
#include "game/GameWaterPipe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/ui/UIDrawer.h"
#include "platform/ui/UIRoot.h"
#include "rules/MapInfo.h"
#include "scenes/BoardTemplates.h"

namespace {

using namespace firelane;

void BM_BoardFrameWhileDriving(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::MemorySettingsStore store;
  engine::SettingsStore::SetCurrent(&store);
  CSVManager::Inst().Load();
  std::vector<std::shared_ptr<const CSVTileInfo>> entries;
  for (const auto& [key, tile] : CSVManager::Inst().tileInfo()) entries.push_back(tile);
  const TileCatalogue catalogue(std::move(entries));
  const auto made = StageGenerator(catalogue).Generate(StageGenerator::Quick(8), 3, 40);
  if (!made) {
    state.SkipWithError("no stage was generated");
    return;
  }
  const auto layout = std::make_shared<const StageLayout>(WriteStageBoards(made->answer, made->quiz));

  engine::Engine eng;
  UseGameAtlasForAnimatedParts();
  GameWaterPipe* board = nullptr;
  GameBg* bg = nullptr;
  {
    engine::Scene::BuildScope scope(eng.scene());
    engine::Node* root = eng.scene().CreateNode("UI Root");
    root->AddComponent<engine::UIRoot>();
    bg = BuildScenery(eng.scene(), root, 0);
    board = BuildBoard(eng.scene(), root, 2);
  }
  auto channel = CSVManager::Inst().GetChannelInfo(1);
  board->Init(GameValue::MapInfos[4], channel, layout, nullptr);
  bg->Init(*channel);
  board->PlayGame();
  for (auto& [from, to] : made->solve.threeStarSlides) board->MoveTile(from, to, 0, false, false);
  // A truck that never arrives, so every measured frame is a driving frame.
  board->ball()->MoveTime = 1e6f;
  for (int i = 0; i < 3 && !board->IsEnableMoveBall(); ++i) eng.Step(1.f / 60.f);
  if (!board->IsEnableMoveBall()) {
    state.SkipWithError("the generated stage did not solve");
    return;
  }
  board->EndGame();
  board->ShowHint();
  for (int i = 0; i < 3; ++i) board->AddStar(i, {i, 0});
  for (int i = 0; i < 30; ++i) eng.Step(1.f / 60.f);

  engine::DrawList list;
  int frame = 0;
  size_t particlesDrawn = 0;
  for (auto _ : state) {
    // The short effects are re-triggered so that they too run in every measured frame.
    if (++frame % 100 == 0) {
      board->ShowHint();
      for (int i = 0; i < 3; ++i) board->AddStar(i, {i, 0});
    }
    eng.Step(1.f / 60.f);
    list.Clear();
    engine::UIDrawer::Build(eng.scene(), list);
    benchmark::DoNotOptimize(list);
    particlesDrawn = list.vertices().size();
  }
  state.counters["vertices"] = static_cast<double>(particlesDrawn);
  state.counters["driving"] = board->ball()->isMoving() ? 1 : 0;
  engine::SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_BoardFrameWhileDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
