// One engine frame with many live components, each with an Update, a LateUpdate and one
// waiting routine: the cost the game pays every frame before drawing.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

struct Ticker : engine::Component {
  int updates = 0;
  int lates = 0;
  int wakes = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
  engine::Routine CoTick() {
    for (;;) {
      ++wakes;
      co_await engine::NextFrame{};
    }
  }
  void Start() override { StartRoutine(CoTick()); }
};

struct Sleeper : Ticker {
  engine::Routine CoSleep() {
    for (;;) co_await engine::WaitSeconds{0.5f};
  }
  void Start() override { StartRoutine(CoSleep()); }
};

template <class T>
void BuildScene(engine::Engine& eng, int count) {
  engine::Scene& s = eng.scene();
  // A shallow tree, as UI screens are: 100 parents of count/100 children each.
  for (int p = 0; p < 100; ++p) {
    engine::Node* parent = s.CreateNode("group");
    for (int c = 0; c < count / 100; ++c) parent->AddChild("item")->AddComponent<T>();
  }
  eng.Step(1.f / 60.f);  // run every Start
}

template <class T>
void BM_FrameStep(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine eng;
  const int count = static_cast<int>(state.range(0));
  BuildScene<T>(eng, count);
  for (auto _ : state) eng.Step(1.f / 60.f);
  state.counters["components"] = static_cast<double>(eng.scene().componentCount());
  state.counters["routines"] = static_cast<double>(eng.scene().routineCount());
}

BENCHMARK(BM_FrameStep<Ticker>)->Name("FrameStep/EveryFrameRoutine")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStep<Sleeper>)->Name("FrameStep/SleepingRoutine")->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
