// The screen path on the emulated PC: a full 24-row line blitted in mode 12h and on the Hercules card, a
// full-screen fill, and the RGB picture the host takes for every repaint.
#include <benchmark/benchmark.h>

#include "core/render/adapters.h"
#include "core/render/draw.h"
#include "pc/fake_host.h"
#include "pc/machine.h"

namespace {

struct Screen {
  pc::FakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> m;
  render::Display d;
  Screen(bool hercules, const char* keyword) : m(pc::make_machine(host, hercules)) {
    d.machine = m.get();
    d.startup_video_state = render::set_bios_mode(d, 0xFF);
    render::set_up_adapter(d, render::find_keyword(render::kAdapterKeywords, render::kAdapterKeywordsLength, keyword));
    for (size_t i = 0; i < sizeof d.strip.bytes; ++i) d.strip.bytes[i] = static_cast<uint8_t>(i * 37);
  }
};

void BM_BlitLine(benchmark::State& state) {
  Screen s(state.range(0) == 1, state.range(0) == 1 ? "HGA" : "VGA");
  for (auto _ : state) {
    render::blit_strip(s.d, s.d.strip.bytes, s.d.screen_width_px - 3, 24, 3, 100, 14, 1, render::kStripStride);
  }
}
BENCHMARK(BM_BlitLine)->Arg(0)->Arg(1);

void BM_FillScreen(benchmark::State& state) {
  Screen s(false, "VESA");
  for (auto _ : state) render::blit_strip(s.d, nullptr, 800, 600, 0, 0, 0, 1, 0);
}
BENCHMARK(BM_FillScreen);

void BM_ScreenPicture(benchmark::State& state) {
  Screen s(false, state.range(0) == 1 ? "VESA" : "VGA");
  for (auto _ : state) benchmark::DoNotOptimize(pc::screen_picture(*s.m));
}
BENCHMARK(BM_ScreenPicture)->Arg(0)->Arg(1);

}  // namespace
