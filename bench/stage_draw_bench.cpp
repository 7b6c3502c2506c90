// Drawing the game's busiest frame: the level frame with the most targets on the stage, with the
// count, the caption and every text of that frame, at output scales 1, 2 and 3 (warm caches).

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/loader/document_loader.h"
#include "runtime/render/cairo_canvas.h"
#include "runtime/render/renderer.h"
#include "setup/classes.h"
#include "setup/font_files.h"

namespace {

[[maybe_unused]] const bool kFontsInstalled =
    (runtime::Fonts::set_shared_table(Plosko_fla::font_files()), true);

// The level frame on which the most targets stand at least partly on the stage.
int busiest_frame(const runtime::Document& doc) {
  int best = 1, most = -1;
  for (int f = 1; f <= doc.frame_count(); ++f) {
    int count = 0;
    for (int index : doc.root.frames[f - 1]) {
      const runtime::Placement& p = doc.root.placements[index];
      bool level_target = p.name.size() > 1 && p.name[0] == 'l' && std::isdigit(p.name[1]);
      if (!level_target) continue;
      const runtime::Matrix& m = p.matrix_at(f);
      count += m.tx > -35 && m.tx < doc.width + 35 && m.ty > -35 && m.ty < doc.height + 35;
    }
    if (count > most) most = count, best = f;
  }
  return best;
}

void BusiestFrame(benchmark::State& state) {
  auto document = std::make_shared<const runtime::Document>(
      runtime::load_document(PLOSKO_DOCUMENT, Plosko_fla::game_classes()));
  runtime::Player player(document, Plosko_fla::game_classes());
  player.start();
  int frame = busiest_frame(*document);
  player.root().gotoAndStop(frame);
  int scale = static_cast<int>(state.range(0));
  runtime::CairoCanvas canvas(static_cast<int>(document->width) * scale,
                              static_cast<int>(document->height) * scale);
  for (auto _ : state) {
    canvas.begin_frame(scale);
    runtime::draw_stage(canvas, player);
  }
  state.SetLabel("frame " + std::to_string(frame));
}
BENCHMARK(BusiestFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// What drawing a frame is measured against: a bare copy of an ARGB frame buffer of the same
// size, the least that presenting a frame costs.
void FrameCopy(benchmark::State& state) {
  const auto scale = static_cast<std::size_t>(state.range(0));
  const std::size_t pixels = 320 * scale * 480 * scale;
  std::vector<std::uint32_t> from(pixels, 0xff016e9bu), to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels * 4));
}
BENCHMARK(FrameCopy)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
