// A winning run played headless on the virtual clock, from the Play tap to the win screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/headless/runner.h"
#include "runtime/loader/document_loader.h"
#include "setup/classes.h"
#include "setup/main_timeline.h"

namespace {

// The fields of each level's targets, looked up once.
const std::vector<const runtime::FieldInfo*>& level_targets(int level) {
  static const auto targets = [] {
    std::vector<std::vector<const runtime::FieldInfo*>> all(6);
    for (int n = 1; n <= 5; ++n)
      for (int k = 1; k <= 15; ++k)
        all[n].push_back(Plosko_fla::MainTimeline::fields().find("l" + std::to_string(n) + "_p" +
                                                                 std::to_string(k)));
    return all;
  }();
  return targets[level];
}

// Taps every target of the level the playhead is in as soon as its centre is on the stage.
void tap_what_shows(runtime::Player& player) {
  auto& main = static_cast<Plosko_fla::MainTimeline&>(player.root());
  int frame = main.currentFrame();
  int level = frame >= 620 ? 5 : frame >= 555 ? 4 : frame >= 477 ? 3 : frame >= 317 ? 2 : 1;
  for (const runtime::FieldInfo* field : level_targets(level)) {
    auto target = std::static_pointer_cast<runtime::DisplayObject>(field->load(main));
    if (!target || !target->visible() || !target->on_display_list()) continue;
    runtime::Point at{target->x(), target->y()};  // targets are centred on their origin
    if (at.y < 0 || at.y >= 480) continue;
    player.press(at);
    player.release(at);
  }
}

void WinningRun(benchmark::State& state) {
  auto document = std::make_shared<const runtime::Document>(
      runtime::load_document(PLOSKO_DOCUMENT, Plosko_fla::game_classes()));
  for (auto _ : state) {
    runtime::Player player(document, Plosko_fla::game_classes());
    player.start();
    auto at = runtime::tap_point(player, "button_3");
    if (!at) {
      state.SkipWithError("the menu has no Play button");
      return;
    }
    player.press(*at);
    player.release(*at);
    while (player.root().currentFrame() != 660) {
      if (player.now() > 600LL * 1000 * 1000) {
        state.SkipWithError("the run did not reach the win screen");
        return;
      }
      player.advance_to(player.next_due());
      tap_what_shows(player);
    }
    benchmark::DoNotOptimize(player.now());
  }
}
BENCHMARK(WinningRun)->Unit(benchmark::kMillisecond);

}  // namespace
