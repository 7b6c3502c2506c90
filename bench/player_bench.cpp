// The player's frame clock over a whole timeline: 600 frames at 6 fps with a 100 ms timer whose
// handler rewrites a text field, as a level does, played on the virtual clock from start to end.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/base/number_text.h"
#include "runtime/core/class_registry.h"
#include "runtime/core/display.h"
#include "runtime/core/document.h"
#include "runtime/core/fields.h"
#include "runtime/core/movie_clip.h"
#include "runtime/core/player.h"
#include "runtime/core/timer.h"

namespace {

using namespace runtime;

// Serves as the length of the timeline, the last frame of its placements and the frame the run
// must reach, so these change together.
constexpr int kFrames = 600;
constexpr int kTargets = 15;

// The root clip of the made-up document: its first script starts the timer, and each tick counts
// up and writes the count into the text field.
class BenchRoot : public MovieClip {
 public:
  BenchRoot() { addFrameScript(0, &BenchRoot::frame1); }

  Ref<TextField> CS;
  Ref<Timer> timer;
  double ticks = 0;

  void frame1() {
    timer = std::make_shared<Timer>(100);
    timer->addEventListener(TimerEvent::TIMER, Handler::bind(this, &BenchRoot::tick, "tick"));
    timer->start();
  }
  void tick(TimerEvent&) {
    ++ticks;
    CS->set_text(number_to_text(ticks));
  }

  // Ties field names to members. "CS" is also the name of the text field's placement in
  // level_document(), so the two have to be changed together.
  static const FieldTable& fields() {
    static const FieldTable table({object_field("CS", FieldKind::TextField, &BenchRoot::CS),
                                   object_field("timer", FieldKind::Other, &BenchRoot::timer),
                                   number_field("ticks", &BenchRoot::ticks)});
    return table;
  }
};

// Covers the whole timeline with a single identity matrix; callers shorten the range or replace
// the matrices where they need something else.
Placement placement(CharacterId character, int depth, std::string name) {
  Placement p;
  p.character = character;
  p.depth = depth;
  p.name = std::move(name);
  p.first = 1;
  p.last = kFrames;
  p.matrices = {Matrix()};
  return p;
}

// A count field on every frame and fifteen targets that rise one step a frame.
std::shared_ptr<const Document> level_document() {
  auto doc = std::make_shared<Document>();
  doc->width = 320;
  doc->height = 480;
  doc->frame_rate = 6;
  ShapeDef look;
  look.bounds = {0, 0, 30, 30};
  ButtonDef target;
  // Each button state shows the same shape, character 1. Its range is cut to one frame because the
  // helper above sets it to the timeline's length.
  for (auto& state : target.states) {
    state.push_back(placement(1, 1, ""));
    state.back().last = 1;
  }
  TextFieldDef count;
  count.bounds = {73, 450, 35, 25};
  doc->characters.emplace(1, look);
  doc->characters.emplace(2, target);
  doc->characters.emplace(3, count);
  // The class name must match the one registered in BM_PlayTimelineWithTimer.
  doc->symbol_classes.push_back({0, "bench.Root", 1});

  TimelineDef& root = doc->root;
  root.frame_count = kFrames;
  root.placements.push_back(placement(3, 1, "CS"));
  for (int t = 0; t < kTargets; ++t) {
    Placement p = placement(2, 2 + t, "");
    // The identity matrix has to go first, or each frame's position would sit one place too late
    // in the list.
    p.matrices.clear();
    // One matrix per frame: y falls from 499 on frame 1, below the 480 high stage, to -100 on
    // frame 600, above it. The targets stand 20 apart, from x 0 to 280.
    for (int f = 1; f <= kFrames; ++f) p.matrices.push_back(Matrix::translation(t * 20, 500 - f));
    root.placements.push_back(std::move(p));
  }
  // Each frame lists the indices of all sixteen placements, the count field first.
  root.frames.assign(kFrames, {});
  for (auto& frame : root.frames)
    for (int i = 0; i < static_cast<int>(root.placements.size()); ++i) frame.push_back(i);
  return doc;
}

void BM_PlayTimelineWithTimer(benchmark::State& state) {
  // The document and the classes are built once, outside the timed loop; each iteration pays for a
  // fresh player and its full run.
  auto doc = level_document();
  ClassRegistry classes;
  classes.add({"bench.Root", ClassInfo::Base::MovieClip,
               [] { return std::make_shared<BenchRoot>(); }, &BenchRoot::fields()});
  double ticks = 0;
  for (auto _ : state) {
    Player player(doc, classes);
    player.start();
    // Frame 600 is 599 steps after frame 1. At 6 fps that is about 99.8 s of virtual time, room
    // for roughly 998 ticks of the timer.
    player.advance_to(player.frame_step_time(kFrames - 1));
    if (player.root().currentFrame() != kFrames) state.SkipWithError("did not reach the end");
    // The cast holds because the registered factory makes a BenchRoot for the root's class.
    ticks = static_cast<BenchRoot&>(player.root()).ticks;
  }
  state.counters["frames"] = kFrames;
  state.counters["ticks"] = ticks;
  // Counts frames as items, so the reported rate is in frames per second, not runs.
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_PlayTimelineWithTimer)->Unit(benchmark::kMicrosecond);

}  // namespace
