// A winning run played headless on the virtual clock, from the Play tap to the win screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/document_loader.h"
#include "runtime/headless/runner.h"
#include "setup/classes.h"
#include "setup/main_timeline.h"

namespace {

const runtime::ClassRegistry& classes() {
  static const runtime::ClassRegistry registry = [] {
    runtime::ClassRegistry r;
    Plosko_fla::register_classes(r);
    return r;
  }();
  return registry;
}

// Taps every target of the level the playhead is in as soon as its centre is on the stage.
void tap_what_shows(runtime::Player& player) {
  auto& main = static_cast<Plosko_fla::MainTimeline&>(player.root());
  int level = main.currentFrame() >= 620   ? 5
              : main.currentFrame() >= 555 ? 4
              : main.currentFrame() >= 477 ? 3
              : main.currentFrame() >= 317 ? 2
                                           : 1;
  for (int k = 1; k <= 15; ++k) {
    std::string name = "l" + std::to_string(level) + "_p" + std::to_string(k);
    auto at = runtime::tap_point(player, name);
    if (!at || at->y < 0 || at->y >= 480) continue;
    auto target = std::dynamic_pointer_cast<runtime::DisplayObject>(
        Plosko_fla::MainTimeline::fields().find(name)->load(main));
    if (!target->visible()) continue;
    player.press(*at);
    player.release(*at);
  }
}

void WinningRun(benchmark::State& state) {
  auto document = std::make_shared<const runtime::Document>(
      runtime::load_document(PLOSKO_DOCUMENT, classes()));
  for (auto _ : state) {
    runtime::Player player(document, classes());
    player.start();
    auto at = runtime::tap_point(player, "button_3");
    player.press(*at);
    player.release(*at);
    while (player.root().currentFrame() != 660) {
      player.advance_to(player.next_due());
      tap_what_shows(player);
    }
    benchmark::DoNotOptimize(player.now());
  }
}
BENCHMARK(WinningRun)->Unit(benchmark::kMillisecond);

}  // namespace
