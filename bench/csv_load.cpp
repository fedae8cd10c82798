// CSVManager::Load() over 1,000 generated stage files (10 channels of 100), beside reading
// only the same files' bytes. Two sources: the plain development tables (editor) and the
// encrypted resource tables (device).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "rules/CSVChannelInfo.h"
#include "data/CSVManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceFile.h"
#include "platform/resources/ResourceRoots.h"
#include "platform/storage/DataCipher.h"
#include "platform/storage/MemorySettingsStore.h"

namespace fs = std::filesystem;
using namespace firelane;

namespace {

// Compares loading 1,000 generated stage tables with merely reading their bytes, once as plain
// text and once sealed. A shared Fixture, built on first use, writes each table in both forms and
// points the resource folders and settings store at them. The benchmarks reach it through Get
// before their timed loops, and the editor flag then selects the source that Load measures.
constexpr int Channels = 10;
constexpr int StagesPerChannel = 100;

// Both file lists grow together in Write, so they name the same tables in the same order. The
// store is a member because SetCurrent receives its address, which must stay valid while the
// benchmarks run.
struct Fixture {
  fs::path dir;
  std::vector<std::string> plainFiles, sealedFiles;
  engine::MemorySettingsStore store;

  Fixture() {
    engine::Log::SetConsoleEnabled(false);
    // The process id keeps two simultaneous runs from writing to, or deleting, the same folder.
    dir = fs::temp_directory_path() / ("firelane-bench-csv-" + std::to_string(::getpid()));
    fs::create_directories(dir / "DevResources/Excels");
    fs::create_directories(dir / "res/CSV");
    // The tile table is copied from the source tree; the sound, channel and stage tables are made
    // up here.
    std::ifstream tiles(std::string(FIRELANE_SOURCE_DIR) + "/DevResources/Excels/TileInfo.csv", std::ios::binary);
    Write("TileInfo", std::string(std::istreambuf_iterator<char>(tiles), {}));
    Write("SoundInfo", "key,name,volumn,loop,clip\n");
    std::string channels = "key,name,stageCount,nameKey,tileAtlasIdx,tileSpriteIdx,bgEffectIdx\n";
    for (int c = 1; c <= Channels; ++c)
      channels += std::to_string(c) + ",Pack," + std::to_string(StagesPerChannel) + ",0,0,0,0\n";
    Write("ChannelInfo", channels);
    // The fixed seed makes each run write the same boards, so timings can be compared.
    std::mt19937 rng(7);
    // 100 is listed twice, so it is drawn 2 times in 10 on average and the other keys once.
    const int keys[] = {1, 2, 3, 4, 5, 6, 11, 12, 100, 100};
    for (int c = 1; c <= Channels; ++c)
      for (int i = 0; i < StagesPerChannel; ++i) {
        const int n = 4 + static_cast<int>(rng() % 5);  // 4x4 to 8x8 boards
        std::string text;
        for (int y = 0; y < n; ++y) {
          CSVStageTileInfo row;
          row.setKey(y + 1);
          row.setIdx(y);
          for (int x = 0; x < n; ++x) {
            // One draw fills both the answer and the quiz. The stages are loaded here but not
            // solved, so they need not form a real puzzle.
            row.colAnswer()[x] = row.colQuiz()[x] = keys[rng() % 10];
            row.colQuizStar()[x] = rng() % 8 == 0;
          }
          text += row.ToRow() + "\n";
        }
        Write(CSVChannelInfo::GetStageTileInfoFileName(c, i), text);
      }
    engine::ResourceRoots::SetProjectFolder(dir.string());
    engine::ResourceRoots::SetRoots({(dir / "res").string()});
    engine::SettingsStore::SetCurrent(&store);
  }
  // Runs at process exit, since the fixture is a static. The error_code form reports a failed
  // removal without throwing from the destructor.
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The unnamed streams close at the end of their statements, so both files are complete on
  // return.
  void Write(const std::string& name, const std::string& text) {
    const std::string plain = (dir / "DevResources/Excels" / (name + ".csv")).string();
    std::ofstream(plain, std::ios::binary) << text;
    plainFiles.push_back(plain);
    const auto sealed = engine::DataCipher::BuildKey().SealStable(
        engine::SealedKind::Resource, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    const std::string path = (dir / "res/CSV" / (name + ".bytes")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(sealed.data()),
                                                static_cast<std::streamsize>(sealed.size()));
    sealedFiles.push_back(path);
  }
};

Fixture& Get() {
  static Fixture f;
  return f;
}

void ReadBytes(benchmark::State& state, const std::vector<std::string>& files) {
  for (auto _ : state) {
    size_t total = 0;
    for (auto& f : files) total += engine::ResourceFile::ReadAll(f)->size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["files"] = static_cast<double>(files.size());
}

void Load(benchmark::State& state, bool editor) {
  engine::Application::SetEditor(editor);
  // One manager serves all passes, so each Load after the first works on tables that are already
  // filled.
  CSVManager m;
  for (auto _ : state) {
    m.Load();
    benchmark::DoNotOptimize(m.stageTileInfo().size());
  }
  // Checked after timing, so that a load that quietly found nothing shows up as an error and not
  // as a very fast result.
  if (m.stageTileInfo().size() != Channels * StagesPerChannel || m.GetStageTileInfo(1099)->empty())
    state.SkipWithError("the stages did not load");
  engine::Application::SetEditor(false);
}

void BM_ReadBytesPlain(benchmark::State& s) { ReadBytes(s, Get().plainFiles); }
// Get is called for its side effects alone; the comma makes sure the files and folders are ready
// before Load starts.
void BM_LoadPlain(benchmark::State& s) { Get(), Load(s, true); }
void BM_ReadBytesEncrypted(benchmark::State& s) { ReadBytes(s, Get().sealedFiles); }
void BM_LoadEncrypted(benchmark::State& s) { Get(), Load(s, false); }

BENCHMARK(BM_ReadBytesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytesEncrypted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEncrypted)->Unit(benchmark::kMillisecond);

}  // namespace
