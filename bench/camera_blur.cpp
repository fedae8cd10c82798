// The camera blur on SDL's software renderer at the phone's 1080 x 1920: one frame's capture,
// halvings, iterations and the stretch back, against the same frame drawn without it; and a
// popup's frame over a still screen, with the blurred image kept from the frame before and not.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "platform/render/BlurEffect.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"

namespace {

using namespace engine;

std::shared_ptr<Texture> Noise() {
  std::vector<uint8_t> px(64 * 64 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37) % 251);
  return Texture::FromPixels(64, 64, px, "noise");
}

std::unique_ptr<SdlRenderer> PhoneRenderer(benchmark::State& state) {
  auto r = SdlRenderer::Offscreen(1080, 1920);
  if (!r) state.SkipWithError("no software renderer");
  return r;
}

void DrawAndWait(SdlRenderer& r, const DrawList& list) {
  r.SetTarget(nullptr);
  r.Clear({0, 0, 0, 1});
  list.Submit(r);
  std::vector<uint8_t> one;
  int w = 0, h = 0;
  r.ReadPixels(one, w, h);  // waits for the frame to be drawn
  benchmark::DoNotOptimize(one.data());
}

void Frame(benchmark::State& state, bool blurred) {
  auto r = PhoneRenderer(state);
  if (!r) return;
  auto tex = Noise();
  BlurEffect blur;
  blur.settings = {1.f, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  DrawList list;
  const Color32 c;
  const Vertex v[4] = {{0, 0, c, 0, 0}, {1080, 0, c, 1, 0}, {1080, 1920, c, 1, 1}, {0, 1920, c, 0, 1}};
  list.AddQuad(tex.get(), v);
  if (blurred) list.MarkBackdrop(&blur);
  for (auto _ : state) {
    DrawAndWait(*r, list);
  }
}

void BM_FrameWithoutBlur(benchmark::State& state) { Frame(state, false); }
void BM_FrameWithBlur(benchmark::State& state) { Frame(state, true); }

// The screen behind (a full-screen picture and a grid of tiles) stays; the popup's star moves.
void PopupFrame(benchmark::State& state, bool kept) {
  auto r = PhoneRenderer(state);
  if (!r) return;
  auto tex = Noise();
  BlurEffect blur;
  blur.settings = {1.f, 1, 2};
  const Color32 c;
  auto quad = [&](DrawList& l, float x, float y, float w, float h) {
    const Vertex v[4] = {{x, y, c, 0, 0}, {x + w, y, c, 1, 0}, {x + w, y + h, c, 1, 1}, {x, y + h, c, 0, 1}};
    l.AddQuad(tex.get(), v);
  };
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    list.Clear();
    quad(list, 0, 0, 1080, 1920);
    for (int i = 0; i < 64; ++i) quad(list, 60.f + 120 * (i % 8), 400.f + 120 * (i / 8), 110, 110);
    list.MarkBackdrop(&blur);
    quad(list, 140, 600, 800, 700);
    quad(list, 300.f + static_cast<float>(frame++ % 200), 800, 90, 90);
    if (!kept) blur.Invalidate();
    DrawAndWait(*r, list);
  }
  state.counters["blurs"] = blur.blurCount();
}

void BM_PopupFrameBlurKept(benchmark::State& state) { PopupFrame(state, true); }
void BM_PopupFrameBlurRedone(benchmark::State& state) { PopupFrame(state, false); }

}  // namespace

BENCHMARK(BM_FrameWithoutBlur)->Args({0, 0})->Unit(benchmark::kMillisecond);
// Weak (1, 1) and strong (2, 2) presets.
BENCHMARK(BM_FrameWithBlur)->Args({1, 1})->Args({2, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupFrameBlurKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupFrameBlurRedone)->Unit(benchmark::kMillisecond);
