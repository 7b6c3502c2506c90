/*
 * Draws gestures from a seeded generator, plays them on a headless session and tests the game's
 * state after each step. Each gesture is chosen from the session's live state, so monkey_run
 * alternates between drawing one and applying its events. The session keeps the first broken rule
 * as text, and that ends the run. shrink_failure then replays ever smaller versions of the event
 * list in fresh sessions, which works only as long as a replay behaves like the run it came from.
 */
#include "tests/game/monkey.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include "flow/generated/levels.h"
#include "runtime/base/number_text.h"
#include "runtime/headless/runner.h"
#include "tests/game/game_session.h"

namespace plosko_test {
namespace {

using Kind = MonkeyEvent::Kind;
using runtime::Point;

// Draws from the engine's raw output, whose sequence the standard fixes, so that a seed gives
// the same run with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // n is the divisor, so it must be above zero. Results run from 0 to n - 1.
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  double between(double lo, double hi) {
    // The shift keeps the top 53 of the 64 bits, as many as a double holds exactly, and the factor
    // 2^-53 makes them a fraction from 0 up to but not including 1.
    return lo + (hi - lo) * static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  }

 private:
  std::mt19937_64 engine_;
};

double hundredths(double v) {
  return std::round(v * 100) / 100;
}

// NaN fails the comparison with its own floor, so it never counts as whole.
bool whole_in(double v, double lo, double hi) {
  return v == std::floor(v) && v >= lo && v <= hi;
}

// How many of these targets have been hidden.
int hidden(const Plosko_fla::MainTimeline& main, std::span<const Plosko_fla::TargetEntry> targets) {
  int n = 0;
  // A field with no object bound counts as not hidden.
  for (const auto& t : targets)
    if (auto* object = (main.*t.target).get(); object && !object->visible()) ++n;
  return n;
}

std::string number(double v) {
  return runtime::number_to_text(v);
}

// Where a finger can land on something that takes it: the tap points of the named buttons that
// are on the stage and visible.
std::vector<Point> button_points(const runtime::Player& player, Plosko_fla::MainTimeline& main) {
  std::vector<Point> points;
  // Points come out in the order of the field table. gesture draws an index into them, so a change
  // of that order changes what a seed plays.
  for (auto& f : Plosko_fla::MainTimeline::fields().fields()) {
    if (f.kind != runtime::FieldKind::SimpleButton) continue;
    auto object = std::dynamic_pointer_cast<runtime::DisplayObject>(f.load(main));
    if (!object || !object->on_display_list() || !object->visible_on_stage()) continue;
    auto at = runtime::tap_point(player, f.name);
    if (at && at->x >= 0 && at->y >= 0 && at->x < 320 && at->y < 480) points.push_back(*at);
  }
  return points;
}

// The braces make x draw before y. As plain function arguments the two draws could come in either
// order, and a seed would no longer fix the run.
Point anywhere(Random& random) {
  // A margin around the stage, for input that falls outside it.
  return {hundredths(random.between(-40, 360)), hundredths(random.between(-40, 520))};
}

Point near(Random& random, Point p) {
  return {hundredths(p.x + random.between(-4, 4)), hundredths(p.y + random.between(-4, 4))};
}

int random_wait(Random& random) {
  int roll = random.below(100);
  if (roll < 55) return random.below(120);
  if (roll < 90) return 100 + random.below(1000);
  return 1000 + random.below(9000);
}

// The next gesture: a tap or a drag on a button, a lone press, move or release, or a wait.
std::vector<MonkeyEvent> gesture(Random& random, MonkeySession& session) {
  // Measured once per gesture: after a wait between press and release the button may have moved
  // away from its point.
  auto targets = button_points(session.player(), session.main());
  auto on_target = [&] {
    return targets.empty() ? anywhere(random) : near(random, targets[random.below(targets.size())]);
  };
  // In a level a player mostly taps what rises, so that runs get on to the later levels.
  int frame = session.main().currentFrame();
  bool in_level = false;
  for (int level = 1; level <= 5; ++level)
    in_level = in_level ||
               (frame >= GameSession::start_frame(level) && frame < GameSession::end_frame(level));
  int roll = random.below(100);
  // Rolls 90 to 99 in a level match none of the branches below either and end in random_wait, so
  // drags and lone events come only from outside the levels.
  if (in_level && roll < 90) {
    if (random.chance(75) && !targets.empty()) {
      Point p = on_target();
      return {{Kind::Press, p, 0}, {Kind::Release, p, 0}};
    }
    return {{Kind::Wait, {}, random.below(200)}};
  }
  if (roll < 35) {
    Point p = on_target();
    std::vector<MonkeyEvent> tap{{Kind::Press, p, 0}};
    if (random.chance(20)) tap.push_back({Kind::Wait, {}, random.below(300)});
    tap.push_back({Kind::Release, random.chance(90) ? p : near(random, p), 0});
    return tap;
  }
  if (roll < 45) {
    Point from = on_target(), to = random.chance(50) ? anywhere(random) : on_target();
    return {{Kind::Press, from, 0}, {Kind::Move, to, 0}, {Kind::Release, to, 0}};
  }
  if (roll < 55) {
    static const Kind kinds[] = {Kind::Press, Kind::Move, Kind::Release};
    return {{kinds[random.below(3)], random.chance(50) ? anywhere(random) : on_target(), 0}};
  }
  return {{Kind::Wait, {}, random_wait(random)}};
}

}  // namespace

std::string script_line(const MonkeyEvent& event) {
  auto at = [&](const char* verb) {
    return std::string(verb) + " " + number(event.at.x) + " " + number(event.at.y);
  };
  switch (event.kind) {
    case Kind::Press:
      return at("press");
    case Kind::Move:
      return at("move");
    case Kind::Release:
      return at("release");
    case Kind::Wait:
      return "wait " + std::to_string(event.ms);
  }
  return {};
}

std::string script_text(const std::vector<MonkeyEvent>& events) {
  std::string text;
  for (auto& e : events) text += script_line(e) + "\n";
  return text;
}

// Each message starts with a fixed word and a colon. shrink_failure compares only that word, so
// the details after it may differ between replays.
std::string broken_rule(Plosko_fla::MainTimeline& main, const runtime::Player& player) {
  if (player.running_timers() > 1)
    return "timers: " + std::to_string(player.running_timers()) + " run at once";
  int frame = main.currentFrame();
  static const int kStops[] = {1, 7, 13, 22, 660};
  if (!main.isPlaying() &&
      std::find(std::begin(kStops), std::end(kStops), frame) == std::end(kStops))
    return "stop: the playhead stands on frame " + std::to_string(frame);
  for (int level = 1; level <= 5; ++level) {
    if (frame < GameSession::start_frame(level) || frame >= GameSession::end_frame(level)) continue;
    int gone = hidden(main, Plosko_fla::kLevels[level - 1].targets);
    // Strikes counts down from 15: with 3 targets hidden it must be 12. The pop count of frame 13
    // goes up instead.
    if (!whole_in(main.Strikes, 0, 15) || main.Strikes != 15 - gone)
      return "Strikes: " + number(main.Strikes) + " on frame " + std::to_string(frame) + " with " +
             std::to_string(gone) + " targets of level " + std::to_string(level) + " hidden";
  }
  if (frame == 13) {
    int gone = hidden(main, Plosko_fla::kFreeTargets);
    if (!whole_in(main.pop, 0, 20) || main.pop != gone)
      return "pop: " + number(main.pop) + " with " + std::to_string(gone) + " targets hidden";
  }
  if (main.CS && main.CS->on_display_list()) {
    const std::string& text = main.CS->text();
    bool shown = false;
    // Compared as text, so "0" and "07" both break the rule, while an empty count is allowed.
    for (int n = 1; n <= 15; ++n) shown = shown || text == std::to_string(n);
    if (!text.empty() && !shown) return "CS: shows \"" + text + "\"";
  }
  return {};
}

MonkeySession::MonkeySession() {
  runtime::PlayerOptions options;
  options.errors = &errors_;
  player_ = std::make_unique<runtime::Player>(game_document(), game_classes(), options);
  player_->start();
  // The extra slot lets a frame number serve as the index, up to the last frame. This must come
  // before check, which writes to the list.
  frames_seen_.assign(static_cast<std::size_t>(main().totalFrames()) + 1, false);
  check();
}

Plosko_fla::MainTimeline& MonkeySession::main() {
  return static_cast<Plosko_fla::MainTimeline&>(player_->root());
}

void MonkeySession::check() {
  // The first failure stays: later checks neither replace it nor record frames.
  if (!failure_.empty()) return;
  frames_seen_[static_cast<std::size_t>(main().currentFrame())] = true;
  failure_ = broken_rule(main(), *player_);
  if (failure_.empty() && !errors_.str().empty()) failure_ = "error: " + errors_.str();
}

void MonkeySession::apply(const MonkeyEvent& event) {
  switch (event.kind) {
    case Kind::Press:
      player_->press(event.at);
      break;
    case Kind::Move:
      player_->move(event.at);
      break;
    case Kind::Release:
      player_->release(event.at);
      break;
    case Kind::Wait: {
      // The player's clock counts microseconds, so a wait of 100 ms adds 100,000.
      std::int64_t end = player_->now() + std::int64_t{event.ms} * 1000;
      // Stops at each due event, those due exactly at the end included, so that a rule broken only
      // briefly within a long wait is still seen. After a failure the clock stays at the event
      // that caused it.
      while (failure_.empty() && player_->next_due() <= end) {
        player_->advance_to(player_->next_due());
        check();
      }
      if (failure_.empty()) player_->advance_to(end);
      break;
    }
  }
  check();
}

MonkeyRun monkey_run(std::uint64_t seed, int events) {
  Random random(seed);
  MonkeySession session;
  MonkeyRun run;
  // The limit is tested between gestures, which hold up to three events, so a run asked for 30 can
  // end with 32.
  while (static_cast<int>(run.events.size()) < events && session.failure().empty()) {
    for (auto& e : gesture(random, session)) {
      run.events.push_back(e);
      session.apply(e);
      if (!session.failure().empty()) break;
    }
  }
  run.failure = session.failure();
  run.frames_seen = session.frames_seen();
  return run;
}

MonkeyRun replay(const std::vector<MonkeyEvent>& events) {
  MonkeySession session;
  MonkeyRun run;
  for (auto& e : events) {
    // Stopping here drops the events after the failing one; shrink_failure relies on this for its
    // final list.
    if (!session.failure().empty()) break;
    run.events.push_back(e);
    session.apply(e);
  }
  run.failure = session.failure();
  run.frames_seen = session.frames_seen();
  return run;
}

std::vector<MonkeyEvent> shrink(std::vector<MonkeyEvent> events, const EventsCheck& still_fails) {
  // Chunk sizes halve down to one: 200 events are tried in chunks of 100, 50, 25, 12, 6, 3 and 1.
  // After a successful deletion `at` stays put, because the next events have moved into its place.
  // A list of fewer than two events is returned as it is.
  for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at < events.size();) {
      std::vector<MonkeyEvent> candidate(events.begin(), events.begin() + at);
      candidate.insert(candidate.end(), events.begin() + std::min(at + chunk, events.size()),
                       events.end());
      if (still_fails(candidate))
        events = std::move(candidate);
      else
        at += chunk;
    }
  }
  return events;
}

std::vector<MonkeyEvent> shrink_failure(const MonkeyRun& run) {
  auto kind_of = [](const std::string& failure) { return failure.substr(0, failure.find(':')); };
  // The run must have failed. With an empty failure the kind is empty too, and candidates that
  // break no rule would match it.
  std::string kind = kind_of(run.failure);
  auto still_fails = [&](const std::vector<MonkeyEvent>& candidate) {
    return kind_of(replay(candidate).failure) == kind;
  };
  auto events = shrink(run.events, still_fails);
  // Then each wait as short as it can be: a binary search between nothing and a length that
  // still fails.
  for (auto& e : events) {
    if (e.kind != Kind::Wait) continue;
    // hi is a length known to fail throughout. If a wait of 200 fails from 70 up, the probes 100,
    // 50, 75, 63, 69, 72, 71 and 70 settle on 70. Where failing does not simply depend on a
    // minimum length, the result still fails but may not be the shortest.
    int lo = 0, hi = e.ms;
    while (lo < hi) {
      e.ms = lo + (hi - lo) / 2;
      if (still_fails(events))
        hi = e.ms;
      else
        lo = e.ms + 1;
    }
    // The last probe may have left a length that does not fail, so the known one is put back.
    e.ms = hi;
  }
  return replay(events).events;
}

}  // namespace plosko_test
