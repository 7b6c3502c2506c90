// Random play from launch: presses, moves, releases and waits on every screen, with the game's
// rules checked after every event. A failing run is shrunk to a short input script.
// 10,000 short runs by default; PLOSKO_LONG=1 adds 10,000 runs of 300 events.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>

#include "app/state_fields.h"
#include "runtime/headless/input_script.h"
#include "runtime/headless/runner.h"
#include "runtime/headless/state_line.h"
#include "tests/game/game_session.h"
#include "tests/game/monkey.h"

namespace plosko_test {
namespace {

// The short runs are split into shards that the test runner can run side by side.
constexpr int kShards = 20;
constexpr int kRunsPerShard = 500;
constexpr int kShortRunEvents = 30;
constexpr int kDeepRuns = 40;
constexpr int kDeepRunEvents = 2500;

std::string report(std::uint64_t seed, const MonkeyRun& run) {
  auto script = shrink_failure(run);
  return "seed " + std::to_string(seed) + ", " + std::to_string(run.events.size()) +
         " events: " + run.failure + "\nthis script of " + std::to_string(script.size()) +
         " events reproduces it (plosko --headless --input FILE):\n# " + replay(script).failure +
         "\n" + script_text(script);
}

// Plays one run from each seed of [first, first + runs); stops at the first failure. Returns
// every frame that some run stood on.
std::vector<bool> play_runs(std::uint64_t first, int runs, int events) {
  std::vector<bool> seen;
  for (int i = 0; i < runs; ++i) {
    std::uint64_t seed = first + static_cast<std::uint64_t>(i);
    MonkeyRun run = monkey_run(seed, events);
    if (!run.failure.empty()) {
      ADD_FAILURE() << report(seed, run);
      break;
    }
    seen.resize(run.frames_seen.size());
    for (std::size_t f = 0; f < seen.size(); ++f) seen[f] = seen[f] || run.frames_seen[f];
  }
  return seen;
}

void expect_screens(const std::vector<bool>& seen, std::initializer_list<int> frames) {
  if (::testing::Test::HasFailure()) return;  // the runs stopped at a failure
  for (int frame : frames)
    EXPECT_TRUE(frame < static_cast<int>(seen.size()) && seen[frame])
        << "no run reached frame " << frame;
}

class MonkeyShard : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyShard, ShortRunsKeepTheRules) {
  std::uint64_t first = 1 + static_cast<std::uint64_t>(GetParam()) * kRunsPerShard;
  // The menu, the credits, free mode and the first level are within a short run's reach.
  expect_screens(play_runs(first, kRunsPerShard, kShortRunEvents), {1, 7, 13, 47});
}

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyShard, ::testing::Range(0, kShards));

TEST(Monkey, DeepRunsKeepTheRulesOnEveryScreen) {
  expect_screens(play_runs(1'000'000, kDeepRuns, kDeepRunEvents),
                 {1, 7, 13, 22, 47, 317, 477, 555, 620, 660});
}

// PLOSKO_MONKEY_SEED=<seed> replays one run of PLOSKO_MONKEY_EVENTS events (default 30).
TEST(Monkey, OneSeedFromTheEnvironment) {
  const char* seed = std::getenv("PLOSKO_MONKEY_SEED");
  if (!seed) GTEST_SKIP() << "set PLOSKO_MONKEY_SEED to replay a run";
  const char* events = std::getenv("PLOSKO_MONKEY_EVENTS");
  play_runs(std::strtoull(seed, nullptr, 10), 1, events ? std::atoi(events) : kShortRunEvents);
}

TEST(Monkey, TenThousandLongRunsKeepTheRules) {
  if (!std::getenv("PLOSKO_LONG")) GTEST_SKIP() << "set PLOSKO_LONG=1 to run it";
  play_runs(2'000'000, kShards * kRunsPerShard, 300);
}

TEST(Monkey, SameSeedSameRun) {
  MonkeyRun a = monkey_run(42, 200), b = monkey_run(42, 200);
  EXPECT_EQ(script_text(a.events), script_text(b.events));
  EXPECT_NE(script_text(a.events), script_text(monkey_run(43, 200).events));
}

// The printed script, played by the headless runner, ends where the monkey's session ended.
TEST(Monkey, ThePrintedScriptReplaysTheRun) {
  for (std::uint64_t seed : {3u, 5u, 8u}) {
    MonkeyRun run = monkey_run(seed, 300);
    MonkeySession session;
    for (auto& e : run.events) session.apply(e);

    auto script = runtime::parse_input_script(script_text(run.events) + "state\n", "monkey");
    runtime::Player player(game_document(), game_classes());
    player.start();
    std::ostringstream out, errors;
    const auto& fields = plosko::state_fields();
    ASSERT_EQ(runtime::run_input_script(player, script, fields, out, errors), 0) << errors.str();
    EXPECT_EQ(out.str(), runtime::state_line(session.player(), fields) + "\n") << "seed " << seed;
  }
}

// The checks see a broken rule: each case breaks one behind the game's back.
struct Sabotage {
  const char* name;
  int frame;  // where the game is taken first
  void (*act)(Plosko_fla::MainTimeline&);
  const char* rule;
};

// Names the case in test output, in place of its bytes.
void PrintTo(const Sabotage& c, std::ostream* os) {
  *os << c.name;
}

class MonkeyRules : public ::testing::TestWithParam<Sabotage> {};

TEST_P(MonkeyRules, CatchABrokenRule) {
  GameSession game;
  const int frame = GetParam().frame;
  if (frame == 13) game.tap("Free_Mode");
  if (frame == 7) game.tap("Credit");
  if (frame >= 35) {
    game.tap("button_3");
    game.until(frame);
  }
  ASSERT_EQ(broken_rule(game.main(), game.player()), "");
  GetParam().act(game.main());
  std::string broken = broken_rule(game.main(), game.player());
  EXPECT_EQ(broken.substr(0, broken.find(':')), GetParam().rule) << broken;
}

INSTANTIATE_TEST_SUITE_P(
    Monkey, MonkeyRules,
    ::testing::Values(Sabotage{"HiddenTargetNotCounted", 13,
                               [](auto& m) { m.p3->set_visible(false); }, "pop"},
                      Sabotage{"PopNotWhole", 13, [](auto& m) { m.pop = 0.5; }, "pop"},
                      Sabotage{"LevelTargetNotCounted", 50,
                               [](auto& m) { m.l1_p4->set_visible(false); }, "Strikes"},
                      Sabotage{"StrikesBelowZero", 60, [](auto& m) { m.Strikes = -1; }, "Strikes"},
                      Sabotage{"CountShowsZero", 50, [](auto& m) { m.CS->set_text("0"); }, "CS"},
                      Sabotage{"StoppedMidLevel", 50, [](auto& m) { m.stop(); }, "stop"},
                      Sabotage{"SecondTimer", 13,
                               [](auto& m) {
                                 m.fl_TimerInstance_L1 = std::make_shared<runtime::Timer>(100);
                                 m.fl_TimerInstance_L1->start();
                               },
                               "timers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Monkey, ShrinkingLeavesOnlyTheEventsThatMatter) {
  std::vector<MonkeyEvent> events = monkey_run(11, 200).events;
  ASSERT_GT(events.size(), 150u);
  const MonkeyEvent press{MonkeyEvent::Kind::Press, {1, 1}, 0};
  const MonkeyEvent wait{MonkeyEvent::Kind::Wait, {}, 7777};
  events.insert(events.begin() + 150, wait);
  events.insert(events.begin() + 37, press);
  // Fails while the press comes before the wait.
  auto press_then_wait = [&](const std::vector<MonkeyEvent>& list) {
    std::string text = script_text(list);
    auto p = text.find(script_line(press) + "\n");
    return p != std::string::npos && text.find(script_line(wait) + "\n", p) != std::string::npos;
  };
  EXPECT_EQ(script_text(shrink(events, press_then_wait)), "press 1 1\nwait 7777\n");
}

}  // namespace
}  // namespace plosko_test
