// Cost of the composite formatter on the game's typical texts, with snprintf as a yardstick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/Format.h"

namespace {

// Times the composite formatter on a padded file name, a float readout, a log line and a label
// filled from a ready-made argument vector, with snprintf run on the file name alone for
// comparison. Each loop hands its string to DoNotOptimize, which keeps the optimiser from dropping
// the work. The file name and readout loops also change an input on each pass, so their result
// cannot be computed once and reused.
void BM_FormatStageFileName(benchmark::State& state) {
  int channel = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(firelane::Format("Stage_{0:00}_{1:00}", channel, 12));
    channel = (channel + 1) % 100;
  }
}
BENCHMARK(BM_FormatStageFileName);

void BM_SnprintfStageFileName(benchmark::State& state) {
  int channel = 3;
  for (auto _ : state) {
    // The channel stays below 100, so the longest text is 11 characters plus the terminator, well
    // inside 32 bytes.
    char buf[32];
    std::snprintf(buf, sizeof buf, "Stage_%02d_%02d", channel, 12);
    // The copy into a std::string is part of the measurement, so both versions end with an owned
    // string.
    benchmark::DoNotOptimize(std::string(buf));
    channel = (channel + 1) % 100;
  }
}
BENCHMARK(BM_SnprintfStageFileName);

void BM_FormatFrameReadout(benchmark::State& state) {
  float dt = 0.0166f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(firelane::Format("{0:0.0} ms ({1:0.} fps)", dt * 1000.f, 1.f / dt));
    dt += 1e-7f;
  }
}
BENCHMARK(BM_FormatFrameReadout);

void BM_FormatLogLine(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(firelane::Format(
        "[CSVManager] Error StageTileInfo Key:{0}, StageNum:{1} idx:({2}/{3})", 17, 1207, 3, 16));
}
BENCHMARK(BM_FormatLogLine);

void BM_FormatLabelWithSixParameters(benchmark::State& state) {
  // Built before the loop, so filling the vector is not timed. The last three arguments are
  // default-constructed, yet the format still refers to them as {3}{4}{5}.
  const std::vector<firelane::FormatArg> params = {std::string("Forest Town"), 8, 2.5f, firelane::FormatArg(),
                                                   firelane::FormatArg(), firelane::FormatArg()};
  for (auto _ : state)
    benchmark::DoNotOptimize(firelane::Format("{0} - Stage {1:00} {{{2:f2}}} {3}{4}{5}", params));
}
BENCHMARK(BM_FormatLabelWithSixParameters);

}  // namespace
