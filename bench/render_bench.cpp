// A busy frame of the game's drawing: fifteen cached sphere pictures and the glowing count.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "runtime/core/path_shapes.h"
#include "runtime/render/cairo_canvas.h"
#include "runtime/render/fonts.h"
#include "runtime/render/text.h"
#include "setup/font_files.h"

namespace {

using namespace runtime;

// Installs the fonts while static objects are set up, before a benchmark can run. The comma
// expression only gives the call a value to initialize the constant with.
[[maybe_unused]] const bool kFontsInstalled =
    (Fonts::set_shared_table(Plosko_fla::font_files()), true);

// A radial body with its highlight moved up and to the left, under a half transparent gloss. The
// bounds start at -35 and are 70 wide and high, just enough for the radius of 35; a larger radius
// needs larger bounds.
ShapeDef sphere() {
  ShapeDef s;
  ShapeLayer body;
  body.path = ellipse_path({0, 0}, 35, 35);
  body.fill.kind = Paint::Kind::Radial;
  body.fill.centre = {0, 0};
  body.fill.focus = {-12, -14};
  body.fill.radius = 35;
  body.fill.stops = {{0, {1, 1, 1, 0.95}}, {0.45, {0.3, 0.6, 1, 0.85}}, {1, {0, 0.1, 0.4, 0.9}}};
  ShapeLayer gloss;
  gloss.path = ellipse_path({-10, -14}, 9, 9);
  gloss.fill.kind = Paint::Kind::Solid;
  gloss.fill.color = {1, 1, 1, 0.5};
  s.layers = {body, gloss};
  s.bounds = {-35, -35, 70, 70};
  return s;
}

// Draws the whole frame in stage units and leaves the scale to the canvas, so the same positions
// serve each output size.
void draw_frame(CairoCanvas& canvas, double scale, const ShapeDef& target,
                const std::string& count) {
  canvas.begin_frame(scale);
  canvas.clear({0.004, 0.431, 0.608, 1});
  for (int i = 0; i < 15; ++i) {
    canvas.save();
    // Four to a row: target 14 falls in column 2 of row 3, at x 194 and y 300.
    canvas.concat(Matrix::translation(50 + (i % 4) * 72, 60 + (i / 4) * 80));
    // The fifteen targets share one key, so they can share one cached picture. A shape that looks
    // different would need a key of its own.
    canvas.draw_picture("sphere", target.bounds, [&](Canvas& c) { draw_shape(c, target); });
    canvas.restore();
  }
  // Static, so the filter is built once and its cost stays out of later frames.
  static const GlowFilter glow{{0, 0, 0, 1}, 5, 5, 1.58984375, 3, false, false};
  TextFormat format{"Arial Black", 15, {1, 1, 1, 1}, TextAlign::Center};
  TextBox box{{0, 0, 35.1, 25.15}};
  canvas.save();
  canvas.concat(Matrix::translation(73.05, 450.2));
  // The text is drawn between begin_filters and end_filters so that the glow applies to it alone;
  // the spheres are finished by then.
  canvas.begin_filters(box.bounds, std::span(&glow, 1));
  canvas.draw_text(count, format, box);
  canvas.end_filters();
  canvas.restore();
}

void BM_BusyFrame(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  CairoCanvas canvas(static_cast<int>(320 * scale), static_cast<int>(480 * scale));
  ShapeDef target = sphere();
  // An untimed first drawing fills the caches, so the loop measures only warm frames.
  draw_frame(canvas, scale, target, "15");
  for (auto _ : state) {
    draw_frame(canvas, scale, target, "15");
    benchmark::DoNotOptimize(canvas.pixels().data);
  }
}
BENCHMARK(BM_BusyFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The count changes from frame to frame, among values that have all been shown before.
void BM_BusyFrameCountChanging(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  CairoCanvas canvas(static_cast<int>(320 * scale), static_cast<int>(480 * scale));
  ShapeDef target = sphere();
  int n = 0;
  for (auto _ : state) {
    // Gives 1 to 15 and then 1 again, so the text differs from the frame before while the set of
    // values stays small.
    draw_frame(canvas, scale, target, std::to_string(n++ % 15 + 1));
    benchmark::DoNotOptimize(canvas.pixels().data);
  }
}
BENCHMARK(BM_BusyFrameCountChanging)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// The first frame: every picture made, every layout and glow computed afresh.
void BM_ColdFrame(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  ShapeDef target = sphere();
  for (auto _ : state) {
    // Made inside the loop, so each iteration starts with a canvas that holds no pictures; the
    // cost of creating it is part of the result.
    CairoCanvas canvas(static_cast<int>(320 * scale), static_cast<int>(480 * scale));
    draw_frame(canvas, scale, target, "15");
    benchmark::DoNotOptimize(canvas.pixels().data);
  }
}
BENCHMARK(BM_ColdFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// Start-up: the private font configuration and the first text laid out with it.
void BM_FontSetupAndFirstLayout(benchmark::State& state) {
  for (auto _ : state) {
    // Takes the font messages, which keeps them out of the benchmark's output.
    std::ostringstream log;
    // A separate Fonts object per iteration, so the set-up is paid each time instead of being
    // reused.
    Fonts fonts(Plosko_fla::font_files(), log);
    // Declared after the fonts it is built on, and therefore destroyed before them.
    TextLayouts layouts(fonts);
    auto layout =
        layouts.layout("Strikes:", {"Arial Black", 15, {1, 1, 1, 1}}, TextBox{{0, 0, 100, 25}}, 1);
    benchmark::DoNotOptimize(layout->ink());
  }
}
// Reported in milliseconds, unlike the frame benchmarks above, which use microseconds.
BENCHMARK(BM_FontSetupAndFirstLayout)->Unit(benchmark::kMillisecond);

}  // namespace
